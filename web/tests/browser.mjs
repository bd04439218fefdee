// Debian's chromium, headless, driven by puppeteer-core (which downloads no browser of its own),
// on a profile folder the caller owns; and the page's own hooks, for the tests and the benchmark.
import puppeteer from "puppeteer-core";

export const chromiumPath = process.env.GV_CHROMIUM || "/usr/bin/chromium";

export async function launchBrowser(profileDir) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--autoplay-policy=user-gesture-required", `--user-data-dir=${profileDir}`];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, args, pipe: true, userDataDir: profileDir });
}

// Waits for the game to start on page (or fail), then returns the time it took, in ms.
export async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction(() => window.gridvane && window.gridvane.state !== "loading", { timeout });
  const state = await page.evaluate(() => window.gridvane);
  if (state.state !== "running") throw new Error(`the game did not start: ${state.state}`);
  return state.startedAfter;
}

// The middle of the first shown node the selector names, in CSS pixels of the page, and whether
// it takes touches now; null if none is shown.
export async function locate(page, selector) {
  const answer = await page.evaluate((s) => Module.ccall("gv_web_locate", "string", ["string"], [s]), selector);
  if (!answer) return null;
  const [x, y, touchable] = answer.split(" ").map(Number);
  return { x, y, touchable: touchable === 1 };
}

// A frame point (from the bottom-left) in CSS pixels of the page.
export async function pagePoint(page, x, y) {
  const answer = await page.evaluate((px, py) => Module.ccall("gv_web_page_point", "string", ["number", "number"],
                                                              [px, py]), x, y);
  const [cx, cy] = answer.split(" ").map(Number);
  return { x: cx, y: cy };
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall("gv_web_dump", "string", [], [])));
}

// Waits until the selector names a shown node that takes touches; returns its middle.
export async function waitForNode(page, selector, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const at = await locate(page, selector);
    if (at && at.touchable) return at;
    if (Date.now() > end) throw new Error(`no node shown for ${selector}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
