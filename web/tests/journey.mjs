// The browser journey: the built page on a local server in headless chromium, played as a player
// would, through the page's real input path (touch events, mouse, keys, the clipboard):
//   node --test web/tests/journey.mjs   (GV_WEB_PAGE: the page folder, default build-web/page;
//   GV_WEB_CLI: gridvane-cli.js of the same build; GV_WEB_SHOTS: where screenshots go)
// The main menu by touch, a chapter, a level; a digit placed by touch and one by key; the pause
// menu; a reload that offers the saved game; a browser restart on the same profile that keeps the
// saved files (diamonds among them); an offline reload served by the service worker; a puzzle
// pasted into the solver from the browser's clipboard and copied back; the Chinese game with its
// font (which the English one never fetches); and a desktop-sized window by mouse, with the
// browser's back action, Escape and full screen.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, waitForGame, dump, locate, pagePoint, waitForNode } from "./browser.mjs";
import { startServer } from "../serve.mjs";

const here = new URL(".", import.meta.url).pathname;
const pageDir = resolve(process.env.GV_WEB_PAGE || join(here, "../../build-web/page"));
const cli = resolve(process.env.GV_WEB_CLI || join(pageDir, "../tools/gridvane-cli.js"));
const shots = resolve(process.env.GV_WEB_SHOTS || join(pageDir, "../journey"));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

// Walks the node tree: every node for which keep(node) holds, in drawing order.
function nodes(tree, keep, out = []) {
  if (keep(tree)) out.push(tree);
  for (const child of tree.children || []) nodes(child, keep, out);
  return out;
}
const centre = (box) => ({ x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 });

// The board as the screen shows it: 81 digits in reading order, 0 for a blank, with the grid's box.
function boardOf(tree) {
  const [grid] = nodes(tree, (n) => n.class === "GridPanel");
  assert.ok(grid, "a board is shown");
  const [gx, gy, gw, gh] = grid.box;
  const cells = new Array(81).fill(0);
  for (const d of nodes(grid, (n) => n.class === "SmartDigital")) {
    const c = centre(d.box);
    const column = Math.floor(((c.x - gx) * 9) / gw), row = Math.floor(((gy + gh - c.y) * 9) / gh);
    cells[row * 9 + column] = d.tag;
  }
  const cellCentre = (i) => ({ x: gx + (gw * ((i % 9) + 0.5)) / 9, y: gy + gh - (gh * (Math.floor(i / 9) + 0.5)) / 9 });
  return { cells, cellCentre };
}

// The solution of the shown board, from the game's own solver (gridvane-cli under node).
function solve(cells) {
  const out = execFileSync(process.execPath, ["--no-experimental-fetch", cli, "solve", "-"],
                           { input: cells.join("") + "\n", encoding: "utf8" });
  const line = out.split("\n").find((l) => /^[1-9]{81}$/.test(l.trim()));
  assert.ok(line, `the solver answers with a solution:\n${out}`);
  return line.trim().split("").map(Number);
}

// Polls check() until it returns a value other than undefined (or the time is up: the last error).
async function eventually(check, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      const value = await check();
      if (value !== undefined) return value;
      if (Date.now() > end) throw new Error("timed out");
    } catch (error) {
      if (Date.now() > end) throw error;
    }
    await sleep(250);
  }
}
// The board once its digits stand still (they are dealt in with an animation).
async function settledBoard(page) {
  let last = "";
  return eventually(async () => {
    const board = boardOf(await dump(page));
    const now = board.cells.join("");
    const same = now === last && board.cells.some((v) => v);
    last = now;
    return same ? board : undefined;
  }, 20000);
}

async function touchAt(page, p) {
  const cdp = page.gvSession || (page.gvSession = await page.createCDPSession());
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await sleep(60);
}
// Touches a node once its screen has settled (a screen coming in moves its nodes).
async function touch(page, selector) {
  await waitForNode(page, selector);
  await sleep(700);
  await touchAt(page, await waitForNode(page, selector));
}
async function touchFrame(page, x, y) {
  await touchAt(page, await pagePoint(page, x, y));
}

// Walks the board's keyboard cursor from cell `from` to cell `to` with the arrows. The first key
// of a screen only shows the cursor where it stands (the last cell tapped, or the top-left one).
async function moveCursor(page, from, to, shown) {
  if (!shown) await page.keyboard.press("ArrowRight");
  const rows = Math.floor(to / 9) - Math.floor(from / 9), cols = (to % 9) - (from % 9);
  for (let k = 0; k < Math.abs(rows); k++) await page.keyboard.press(rows > 0 ? "ArrowDown" : "ArrowUp");
  for (let k = 0; k < Math.abs(cols); k++) await page.keyboard.press(cols > 0 ? "ArrowRight" : "ArrowLeft");
}

// The saved files under the game's data folder, name -> bytes (base64).
async function savedFiles(page) {
  return page.evaluate(() => {
    const out = {};
    for (const name of FS.readdir("/data")) {
      if (name === "." || name === "..") continue;
      const stat = FS.stat("/data/" + name);
      if (FS.isFile(stat.mode)) {
        const bytes = FS.readFile("/data/" + name);
        let text = "";
        for (const b of bytes) text += String.fromCharCode(b);
        out[name] = btoa(text);
      }
    }
    return out;
  });
}
// Waits until the page's storage has copied every write made so far to IndexedDB.
async function storageSettled(page) {
  await page.waitForFunction(() => Module.gvStorage && !Module.gvStorage.running && !Module.gvStorage.again);
}

test("the browser journey", { timeout: 300000 }, async (t) => {
  mkdirSync(shots, { recursive: true });
  const server = await startServer(pageDir, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = mkdtempSync(join(tmpdir(), "gridvane-profile-"));
  let browser = await launchBrowser(profile);
  let page;
  const errors = [];
  const open = async (viewport) => {
    page = await browser.newPage();
    page.on("pageerror", (e) => errors.push(e.message));
    await page.setViewport(viewport);
    await page.goto(origin + "/");
    await waitForGame(page);
    return page;
  };
  t.after(async () => {
    await browser.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });

  let saved, playing;
  await t.test("main menu, chapter and level by touch at a phone's size", async () => {
    await open(phone);
    await sleep(1000);
    await page.screenshot({ path: join(shots, "phone-main.png") });
    await touch(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    // Sound plays once the browser lets it (headless chromium lets it at once).
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", { timeout: 5000 });
    await touch(page, "class=PageItem image=chapter_rect.png");
    await touch(page, "class=SimpleMenuItemSprite tag=0 image=levels_panel.png");
    // The first level is the guided one: five taps lead to its board.
    await sleep(1500);
    for (let i = 0; i < 5; i++) {
      await touchFrame(page, 360, 640);
      await sleep(250);
    }
    await page.screenshot({ path: join(shots, "phone-guided.png") });
    await waitForNode(page, "class=SimpleMenuItemSprite image=pause.png");
    await settledBoard(page);
  });

  await t.test("a digit placed by touch and one by key", async () => {
    const before = await settledBoard(page);
    const tree = await dump(page);
    const solution = solve(before.cells);
    const blanks = before.cells.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
    assert.ok(blanks.length >= 2, "the board has blanks to fill");
    // By touch: the digit's stack on the picker, then the cell.
    const first = blanks[0], digit = solution[first];
    const [picker] = nodes(tree, (n) => n.class === "DigitalsPanel");
    const stack = nodes(picker, (n) => n.class === "SmartDigital" && n.tag === digit).pop();
    assert.ok(stack, `the picker offers ${digit}`);
    await touchFrame(page, centre(stack.box).x, picker.box[1] + picker.box[3] / 4);
    await sleep(300);
    const cell = before.cellCentre(first);
    await touchFrame(page, cell.x, cell.y);
    await eventually(async () => {
      assert.equal(boardOf(await dump(page)).cells[first], digit, "the touched cell holds the digit");
      return true;
    });
    // By key: the cursor stands on the cell just tapped; arrows walk it to the next blank.
    const second = blanks[1];
    await moveCursor(page, first, second, false);
    await page.keyboard.press(String(solution[second]));
    const now = await eventually(async () => {
      const board = boardOf(await dump(page));
      assert.equal(board.cells[second], solution[second], "the cursor's cell holds the typed digit");
      return board;
    });
    const placed = now.cells.filter((v, i) => v !== before.cells[i]).length;
    assert.equal(placed, 2, "exactly the two digits were placed");
    playing = { cells: now.cells, solution, cursor: second };
    await page.screenshot({ path: join(shots, "phone-board.png") });
  });

  await t.test("the pause menu", async () => {
    await touch(page, "class=SimpleMenuItemSprite image=pause.png");
    await sleep(1200);
    await page.screenshot({ path: join(shots, "phone-pause.png") });
    const tree = await dump(page);
    const covered = nodes(tree, (n) => n.class === "GridPanel")[0];
    assert.ok(covered, "the board stays under the pause menu");
    assert.ok(!(await locate(page, "class=SimpleMenuItemSprite image=pause.png"))?.touchable,
              "the pause button is covered");
  });

  await t.test("a reload offers the saved game", async () => {
    await storageSettled(page);
    saved = await savedFiles(page);
    assert.ok(Object.keys(saved).some((n) => n.startsWith("OldGameDataKey")), `the game in play was saved: ${Object.keys(saved)}`);
    await page.reload();
    await waitForGame(page);
    await sleep(1000);
    assert.deepEqual(await savedFiles(page), saved, "the reloaded page finds the same files");
    await touch(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    await touch(page, "class=PageItem image=chapter_rect.png");
    // The chapter's levels offer the saved game beside the statistics.
    await waitForNode(page, "class=SimpleMenuItemSprite image=play_rect.png");
    await page.screenshot({ path: join(shots, "phone-reload-levels.png") });
    await touch(page, "class=SimpleMenuItemSprite image=play_rect.png");
    await waitForNode(page, "class=SimpleMenuItemSprite image=pause.png");
    assert.deepEqual((await settledBoard(page)).cells, playing.cells, "the board comes back as it was left");
    await sleep(2000);  // the screen's opening ends before keys count
  });

  await t.test("the level finished by key", async () => {
    let cursor = 0, shown = false;
    for (const [i, v] of playing.cells.entries()) {
      if (v) continue;
      await moveCursor(page, cursor, i, shown);
      shown = true;
      await page.keyboard.press(String(playing.solution[i]));
      cursor = i;
      if (playing.cells.filter((v) => !v).pop() === i) break;  // the last one ends the level
      await eventually(async () => {
        assert.equal(boardOf(await dump(page)).cells[i], playing.solution[i], `cell ${i} holds the typed digit`);
        return true;
      });
    }
    await eventually(async () => {
      await storageSettled(page);
      const settings = Buffer.from((await savedFiles(page))["settings.plist"] || "", "base64").toString();
      const diamonds = Number((/<key>gDiamondCount<\/key>\s*<integer>(\d+)</.exec(settings) || [])[1]);
      assert.ok(diamonds > 0, `the finished level paid diamonds: ${settings.slice(0, 400)}`);
      return true;
    }, 20000);
    await sleep(2000);
    await page.screenshot({ path: join(shots, "phone-result.png") });
  });

  await t.test("a browser restart on the same profile keeps the saved files", async () => {
    await storageSettled(page);
    saved = await savedFiles(page);
    await browser.close();
    browser = await launchBrowser(profile);
    await open(phone);
    assert.deepEqual(await savedFiles(page), saved, "the files came back from IndexedDB");
    assert.ok(saved["settings.plist"], "the settings, with the diamonds, are among them");
  });

  await t.test("stored files that cannot be read are never replaced", async () => {
    // The first opening of IndexedDB fails (as a browser may refuse it for a moment): the game
    // starts afresh, and its writes must not wipe what is stored. The page alone on the profile.
    await page.close();
    const broken = await browser.newPage();
    await broken.evaluateOnNewDocument(() => {
      const open = indexedDB.open.bind(indexedDB);
      let first = true;
      indexedDB.open = (...args) => {
        if (!first) return open(...args);
        first = false;
        throw new Error("refused for now");
      };
    });
    await broken.setViewport(phone);
    await broken.goto(origin + "/");
    await waitForGame(broken);
    await touch(broken, "class=SimpleMenuItemSprite image=classic_plus.png");
    await sleep(1500);
    // Every file the game writes asks for a copy.
    await broken.evaluate(() => Module.gvStorage.copy());
    await sleep(500);
    assert.equal(await broken.evaluate(() => Module.gvStorage.copies), 0, "nothing was copied back");
    await broken.close();
    await open(phone);
    assert.deepEqual(await savedFiles(page), saved, "the stored files are as they were");
  });

  await t.test("an offline reload is served by the service worker", async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload();
    await waitForGame(page);
    await sleep(500);
    assert.ok(await locate(page, "class=SimpleMenuItemSprite image=classic_plus.png"), "the main menu is shown offline");
    await page.setOfflineMode(false);
  });

  await t.test("a turn to landscape: the canvas follows, touches still land", async () => {
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await page.waitForFunction((w, h) => Module.canvas.width === w && Module.canvas.height === h, {},
                               phone.height * 3, phone.width * 3);
    await page.screenshot({ path: join(shots, "phone-landscape.png") });
    await touch(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    await waitForNode(page, "class=PageItem image=chapter_rect.png");
    await page.setViewport(phone);
  });

  await t.test("a puzzle pasted into the solver from the clipboard", async () => {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await page.goto(origin + "/?screen=solver");
    await waitForGame(page);
    await sleep(1500);
    const puzzle = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
    await page.bringToFront();
    await page.evaluate((text) => navigator.clipboard.writeText(text), puzzle);
    await page.keyboard.down("Control");
    await page.keyboard.press("v");
    await page.keyboard.up("Control");
    await eventually(async () => {
      const shown = boardOf(await dump(page)).cells.map((v) => (v ? String(v) : ".")).join("");
      assert.equal(shown, puzzle, "the solver's board shows the pasted puzzle");
      return true;
    });
    await page.screenshot({ path: join(shots, "phone-solver.png") });
    // Ctrl+C puts the board on the browser's clipboard.
    await page.evaluate(() => navigator.clipboard.writeText("-"));
    await page.keyboard.down("Control");
    await page.keyboard.press("c");
    await page.keyboard.up("Control");
    await eventually(async () => {
      assert.equal((await page.evaluate(() => navigator.clipboard.readText())).replace(/\s/g, ""), puzzle);
      return true;
    });
  });

  await t.test("Chinese: its font fetched, its pictures shown", async () => {
    assert.ok(!server.requested.has("/fonts/gridvane-cjk.ttc"), "the English game never fetched the Chinese font");
    const context = await browser.createBrowserContext();
    const zh = await context.newPage();
    zh.on("pageerror", (e) => errors.push(e.message));
    await zh.evaluateOnNewDocument(() => Object.defineProperty(navigator, "languages", { get: () => ["zh-CN"] }));
    await zh.setViewport(phone);
    await zh.goto(origin + "/");
    await waitForGame(zh);
    assert.ok(server.requested.has("/fonts/gridvane-cjk.ttc"), "the Chinese font was fetched");
    // The main menu's words are pictures: the Chinese ones are shown.
    const images = nodes(await dump(zh), (n) => typeof n.image === "string").map((n) => n.image);
    assert.ok(images.includes("classic_plus_cn.png"), `the Chinese pictures are shown: ${images}`);
    await sleep(1000);
    await zh.screenshot({ path: join(shots, "phone-zh-main.png") });
    await context.close();
  });

  await t.test("a desktop-sized window by mouse", async () => {
    await page.close();
    await open(desktop);
    await sleep(1000);
    await page.screenshot({ path: join(shots, "desktop-main.png") });
    const at = await waitForNode(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    await page.mouse.click(at.x, at.y, { delay: 60 });
    await waitForNode(page, "class=PageItem image=chapter_rect.png");
    await sleep(800);
    await page.screenshot({ path: join(shots, "desktop-chapters.png") });
    // The browser's back action (the Android back key) and Escape are the game's back key, and
    // the player stays on the page.
    await page.evaluate(() => history.back());
    await waitForNode(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    assert.equal(page.url(), origin + "/", "still on the page");
    await sleep(700);
    const again = await waitForNode(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    await page.mouse.click(again.x, again.y, { delay: 60 });
    await waitForNode(page, "class=PageItem image=chapter_rect.png");
    await sleep(700);
    await page.keyboard.press("Escape");
    await waitForNode(page, "class=SimpleMenuItemSprite image=classic_plus.png");
    // F11 takes the page to full screen and back, through the game's key map.
    await page.keyboard.press("F11");
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.keyboard.press("F11");
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    // A copy to the browser's storage that fails is reported once, however many fail.
    const logged = [];
    page.on("console", (m) => { if (m.text().startsWith("storage:")) logged.push(m.text()); });
    await page.evaluate(async () => {
      const syncfs = FS.syncfs;
      FS.syncfs = (populate, done) => done(new Error("the quota is used up"));
      for (let i = 0; i < 3; i++) {
        Module.gvStorage.copy();
        await new Promise((r) => setTimeout(r, 50));
      }
      FS.syncfs = syncfs;
    });
    await sleep(300);
    assert.equal(logged.length, 1, `one report: ${logged}`);
    assert.match(logged[0], /quota/);
    assert.deepEqual(errors, [], "no script error on the page");
  });
});
