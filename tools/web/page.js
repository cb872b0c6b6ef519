// The page's side of the game: its command line from the address, the
// loading screen fed by the real download progress, and the end of a run.
// (This file also runs in the game's worker threads, which have no page.)
if (typeof document === "object") {
  Module.arguments = ["--assets", "/assets"].concat(new URLSearchParams(location.search).getAll("arg"));
  Module.canvas = document.getElementById("canvas");
  Module.nlLoading = { shown: 0 };
  // The file packager reports "Downloading data... (done/total)" as the bytes come in.
  Module.setStatus = function(text) {
    const screen = document.getElementById("loading");
    if (!screen) return;
    const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (match) {
      const done = Number(match[1]), total = Number(match[2]);
      const part = total > 0 ? done / total : 0;
      document.getElementById("bar").style.width = (part * 100).toFixed(1) + "%";
      document.getElementById("status").textContent =
        (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
      Module.nlLoading.shown = part;
    } else if (text) {
      document.getElementById("status").textContent = text.replace(/\.\.\.$/, "\u2026");
    }
  };
  Module.monitorRunDependencies = function(left) {
    if (left === 0) Module.setStatus("Starting\u2026");
  };
  // The game's log: by its level to the console; the loading screen stays
  // until the first frame is on screen (the page notes when, for the benchmarks).
  Module.printErr = function(text) {
    if (!Module.nlFirstFrameMs && /^\[info\] start: first frame/.test(text)) {
      Module.nlFirstFrameMs = performance.now();
      document.getElementById("loading").classList.add("done");
    }
    if (/^\[error\]/.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else if (/^\[/.test(text)) console.log(text);
    else console.warn(text);
  };
  Module.nlEnded = function(status) {
    const screen = document.getElementById("loading");
    screen.classList.remove("done");
    document.getElementById("status").textContent =
      status === 0 ? "The game has ended. Reload the page to play again." : "The game stopped (status " + status + "). Reload the page to try again.";
  };
  // Installed as an app, the game starts offline after its first visit.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function(error) {
      console.warn("offline start unavailable: " + error);
    });
  }
}
