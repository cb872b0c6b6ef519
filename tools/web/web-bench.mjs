// make bench's figures of the browser build, each beside the desktop's
// measured in the same run:
//   - the download, compressed as a web server sends it (gzip -9, brotli);
//   - a frame's work on the street (p50, p99): the game in headless Chromium
//     as a phone (844x390 at 3x) against the desktop window (under Xvfb when
//     there is no display); both runs log the figure at their end;
//   - the first frame after load: from opening the page to the first frame on
//     screen, against the desktop window's time to its first frame.
//   node tools/web/web-bench.mjs build/web build/release
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { Browser } from "./Browser.mjs";
import { startServer } from "./serve.mjs";

const web = path.resolve(process.argv[2] || "build/web");
const desktop = path.resolve(process.argv[3] || "build/release");
const frames = 900;
const mb = (bytes) => (bytes / 1048576).toFixed(2);
const workLine = /a frame's work took p50 ([\d.]+) ms, p99 ([\d.]+) ms/;

function downloadSize() {
  const files = ["ninelives.html", "ninelives.js", "ninelives.wasm", "ninelives.data", "ninelives.worker.js", "sw.js",
                 "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];
  let raw = 0, gzip = 0, brotli = 0;
  const parts = [];
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(web, f));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += g;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    if (/\.(wasm|data|js)$/.test(f) && !/worker/.test(f)) parts.push(`${path.extname(f).slice(1)} ${mb(g)}`);
  }
  console.log(`web download: ${mb(gzip)} MB gzip -9, ${mb(brotli)} MB brotli, of ${mb(raw)} MB as built ` +
              `(ratio ${(gzip / raw).toFixed(2)}; gzip: ${parts.join(", ")} MB)`);
}

function desktopWindow() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "nl-bench-"));
  const args = ["--scene", "Street", "--frames", String(frames), "--seed", "5", "--ads", "never", "--size", "844x390",
                "--data-dir", data];
  const command = process.env.DISPLAY ? [path.join(desktop, "ninelives"), ...args]
                                      : ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", path.join(desktop, "ninelives"), ...args];
  const run = spawnSync(command[0], command.slice(1), { encoding: "utf8", timeout: 120000 });
  fs.rmSync(data, { recursive: true, force: true });
  const text = run.stdout + run.stderr;
  const work = workLine.exec(text), first = /first frame after (\d+) ms/.exec(text);
  if (!work || !first) throw new Error(`the desktop window's run gave no figures:\n${text.slice(-800)}`);
  return { p50: Number(work[1]), p99: Number(work[2]), firstMs: Number(first[1]) };
}

async function browserRun() {
  const server = await startServer(web);
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    let work = null;
    page.on("Runtime.consoleAPICalled", (p) => {
      const m = workLine.exec(p.args.map((a) => a.value ?? "").join(" "));
      if (m) work = { p50: Number(m[1]), p99: Number(m[2]) };
    });
    await page.send("Runtime.enable");
    await page.send("Emulation.setDeviceMetricsOverride", { width: 844, height: 390, deviceScaleFactor: 3, mobile: true });
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    const args = ["--scene", "Street", "--frames", String(frames), "--seed", "5", "--ads", "never"];
    await page.send("Page.navigate", { url: `http://127.0.0.1:${server.address().port}/ninelives.html?` +
                                            args.map((a) => "arg=" + encodeURIComponent(a)).join("&") });
    // The run ends by itself after its frames, and logs its figure then.
    const end = Date.now() + 180000;
    while (!work && Date.now() < end) await new Promise((r) => setTimeout(r, 200));
    if (!work) throw new Error("the browser's run gave no figure in 180 s");
    work.firstMs = await page.evaluate("Module.nlFirstFrameMs || 0");
    return work;
  } finally {
    await browser.close();
    server.close();
  }
}

downloadSize();
const native = desktopWindow();
const page = await browserRun();
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : "n/a");
console.log(`web street frame work: p50 ${page.p50} ms, p99 ${page.p99} ms in headless Chromium (844x390 at 3x); ` +
            `the desktop window p50 ${native.p50} ms, p99 ${native.p99} ms: ratio p50 ${ratio(page.p50, native.p50)}, ` +
            `p99 ${ratio(page.p99, native.p99)}`);
console.log(`web first frame after load: ${page.firstMs.toFixed(0)} ms from opening the page; the desktop window ` +
            `${native.firstMs} ms from start: ratio ${ratio(page.firstMs, native.firstMs)}`);
