// Starts the game on the page: the resource packs for this screen's density, then the program.
// The program reports its start through Module.gvStarted; the page's tests read window.gridvane.
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var bar = document.querySelector("#progress div");
  var started = performance.now();
  window.gridvane = { state: "loading" };

  // The browser's own shortcuts for keys the game takes stay with the game.
  window.addEventListener("keydown", function (event) {
    var key = event.key;
    if ((event.ctrlKey || event.metaKey) && (key === "v" || key === "c")) return;  // the clipboard
    if (key === "F11" || key === "Backspace" || key === " " || key.indexOf("Arrow") === 0 || key === "Tab")
      event.preventDefault();
  }, true);

  var button = document.getElementById("fullscreen");
  if (document.fullscreenEnabled && !window.matchMedia("(display-mode: fullscreen)").matches) {
    button.style.display = "block";
    button.addEventListener("click", function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(function () {});
      canvas.focus();
    });
  }

  var dependencies = 0, left = 0;
  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    monitorRunDependencies: function (n) {
      dependencies = Math.max(dependencies, n);
      left = n;
      if (dependencies) bar.style.width = (100 * (dependencies - left) / dependencies) + "%";
    },
    gvStarted: function () {
      document.getElementById("progress").style.display = "none";
      window.gridvane.state = "running";
      window.gridvane.startedAfter = performance.now() - started;
      canvas.focus();
    },
    onAbort: function (what) { window.gridvane.state = "failed: " + what; }
  };

  // Pictures of twice the pixels on screens of a ratio of 2 or more, as the game chooses them.
  // The game speaks the browser's first language when it is Chinese, English otherwise.
  var language = /^zh/i.test((navigator.languages && navigator.languages[0]) || navigator.language || "") ? "zh" : "en";
  var density = window.devicePixelRatio >= 2 ? "2x" : "1x";
  var packs = "gridvane-" + density;
  var scripts = ["gridvane-common.js", packs + ".js", packs + "-" + language + ".js", "gridvane.js"];
  scripts.forEach(function (src) {
    var s = document.createElement("script");
    s.src = src;
    s.async = false;  // in this order: the packs register before the program runs
    document.body.appendChild(s);
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js?density=" + density + "&language=" + language).catch(function (error) { console.log("service worker: " + error); });
})();
