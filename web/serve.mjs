// Serves the built page on 127.0.0.1 as a static host would: gzip when the browser takes it, and
// validators (ETag), so a browser or service worker asking again gets "not modified":
//   node web/serve.mjs [PAGE_DIR] [PORT]   (PORT 0 picks a free one)
// Prints "serving http://127.0.0.1:PORT/" once listening. Only files under PAGE_DIR are served.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || "build-web/page");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
  ".ttc": "font/collection", ".ttf": "font/ttf",
};
const compressed = new Map();  // path -> [mtime, gzip bytes]

export function startServer(dir, listenPort) {
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, "http://127.0.0.1");
      server.requested.add(url.pathname);
      let path = normalize(join(dir, decodeURIComponent(url.pathname)));
      if (path !== dir && !path.startsWith(dir + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      let info = await stat(path);
      if (info.isDirectory()) {
        path = join(path, "index.html");
        info = await stat(path);
      }
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      const headers = { "Content-Type": types[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache",
                        ETag: tag, Vary: "Accept-Encoding" };
      if (req.headers["if-none-match"] === tag) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      let body = await readFile(path);
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && extname(path) !== ".png") {
        const hit = compressed.get(path);
        if (hit && hit[0] === info.mtimeMs) body = hit[1];
        else {
          body = gzipSync(body, { level: 9 });
          compressed.set(path, [info.mtimeMs, body]);
        }
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      server.bytesSent += body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (error) {
      res.writeHead(error.code === "ENOENT" || error.code === "ENOTDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      res.end(String(error.code || error));
    }
  });
  server.bytesSent = 0;  // bodies sent so far, as they went on the wire (compressed or not)
  server.requested = new Set();  // every path asked for
  return new Promise((done) => server.listen(listenPort, "127.0.0.1", () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await startServer(root, port);
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}
