// Load time and transfer size of the browser build's page, in headless chromium on a local server:
//   node bench/web/load_bench.mjs [--runs N] [PAGE_DIR]   (default 5 runs, build-web/page)
// For each case (a phone at a ratio of 3 and a desktop at 1, in English; the phone in Chinese) and
// each run, on a fresh profile (nothing cached): the time from navigation to the main menu's first
// frame, the bytes the server sent until then (bodies, gzip as sent) and after the service
// worker has stored the page, and for a second visit, on the same profile, the time to the main
// menu and the bytes sent. Prints the median of each.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, waitForGame } from "../../web/tests/browser.mjs";
import { startServer } from "../../web/serve.mjs";

const args = process.argv.slice(2);
let runs = 5;
if (args[0] === "--runs") {
  runs = Number(args[1]);
  args.splice(0, 2);
}
const here = new URL(".", import.meta.url).pathname;
const pageDir = resolve(args[0] || join(here, "../../build-web/page"));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const cases = [
  { name: "phone 390x844 @3, en", viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, lang: "en-US" },
  { name: "desktop 1280x800 @1, en", viewport: { width: 1280, height: 800, deviceScaleFactor: 1 }, lang: "en-US" },
  { name: "phone 390x844 @3, zh_CN", viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, lang: "zh-CN" },
];

async function visit(browser, server, origin, c) {
  const page = await browser.newPage();
  await page.setViewport(c.viewport);
  await page.setExtraHTTPHeaders({ "Accept-Language": c.lang });
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, "language", { get: () => lang });
    Object.defineProperty(navigator, "languages", { get: () => [lang] });
  }, c.lang);
  const sent = server.bytesSent;
  const start = Date.now();
  await page.goto(origin + "/", { waitUntil: "domcontentloaded" });
  await waitForGame(page);
  const ms = Date.now() - start;
  const toMenu = server.bytesSent - sent;
  // The service worker's install, and anything else the page fetches once running.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(1500);
  return { page, ms, toMenu, total: server.bytesSent - sent };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (b) => (b / 1e6).toFixed(2);
const server = await startServer(pageDir, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
console.log(`${runs} runs each; median; MB = 10^6 bytes of bodies sent by the server (gzip)`);
console.log("| case | first visit to main menu | MB to main menu | MB with the offline copy | second visit to main menu | MB second visit |");
console.log("|---|---|---|---|---|---|");
for (const c of cases) {
  const first = [], second = [];
  for (let i = 0; i < runs; i++) {
    const profile = mkdtempSync(join(tmpdir(), "gridvane-bench-"));
    const browser = await launchBrowser(profile);
    try {
      const a = await visit(browser, server, origin, c);
      await a.page.close();
      first.push(a);
      const b = await visit(browser, server, origin, c);
      second.push(b);
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
  console.log(`| ${c.name} | ${median(first.map((r) => r.ms))} ms | ${mb(median(first.map((r) => r.toMenu)))} | ` +
              `${mb(median(first.map((r) => r.total)))} | ${median(second.map((r) => r.ms))} ms | ` +
              `${mb(median(second.map((r) => r.toMenu)))} |`);
}
server.close();
