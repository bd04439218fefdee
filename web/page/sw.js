// Keeps the page for offline play: the page, the program and the packs of the density and language
// the page registered it for ("sw.js?density=2x&language=zh", with the Chinese font for Chinese)
// are stored at install, any other file of the page when fetched. The
// network is asked first, so an online visit always gets the current files; without a network the
// stored ones answer.
"use strict";
var CACHE = "gridvane-v1";
var CORE = ["./", "index.html", "gridvane-page.js", "gridvane.js", "gridvane.wasm", "gridvane-common.js",
            "gridvane-common.data", "manifest.webmanifest", "icons/gridvane-192.png", "icons/gridvane-512.png"];
var asked = new URL(self.location.href).searchParams;
var PACKS = "gridvane-" + (asked.get("density") === "2x" ? "2x" : "1x");
var LANGUAGE = asked.get("language") === "zh" ? "zh" : "en";
CORE.push(PACKS + ".js", PACKS + ".data", PACKS + "-" + LANGUAGE + ".js", PACKS + "-" + LANGUAGE + ".data");
if (LANGUAGE === "zh") CORE.push("fonts/gridvane-cjk.ttc");

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(CORE); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== CACHE; }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || Promise.reject(new Error("offline and not stored: " + request.url));
    });
  }));
});
