// The browser test: the built game served on 127.0.0.1 and played in
// headless Chromium as a phone (390x844, then turned to 844x390, touch on):
// the first page, the privacy pop-up, the menus, the street, a tap on the
// jump zone and on a shield zone, a pause when the page is hidden, a game
// over, and then a reload that finds the answer and the best score kept; the
// installability check, and an offline start. Every wait is for a trace
// record (or a page state), never for a fixed time; the time limits only
// bound a wait that would never end.
//   node tools/web/browser-test.mjs build/web [SHOTS_DIR]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { Browser } from "./Browser.mjs";
import { startServer } from "./serve.mjs";

const web = path.resolve(process.argv[2] || "build/web");
const shots = path.resolve(process.argv[3] || path.join(web, "test-shots"));
fs.mkdirSync(shots, { recursive: true });
let passed = 0, failed = 0;

function check(ok, what, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}

// ---- the page's trace, read from the game's in-memory file system ----
// (A page that is going away answers nothing: that reads as no records yet.)
async function records(page) {
  const text = await ask(page, "(() => { try { return FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; } })()", "");
  return text.split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));
}

// Polls the trace until `test` finds a record after `from`; the record, or
// null at the limit (a failed check unless `quiet`: the caller tries again).
async function waitFor(page, what, test, { from = 0, seconds = 60, quiet = false } = {}) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const all = await records(page);
    const hit = all.slice(from).find(test);
    if (hit) return { record: hit, index: all.indexOf(hit, from) };
    if (Date.now() > end) {
      if (quiet) return null;
      check(false, `waited for ${what}`, `not in the trace after ${seconds} s (last: ${JSON.stringify(all.at(-1))})`);
      return null;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The value of an expression in the page, or `otherwise` while the page navigates.
async function ask(page, expression, otherwise) {
  try {
    return await page.evaluate(expression);
  } catch (e) {
    if (/navigated or closed|Cannot find context|context was destroyed/.test(String(e))) return otherwise;
    throw e;
  }
}

async function waitForPage(page, what, expression, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await ask(page, expression, false)) return true;
    if (Date.now() > end) return check(false, what, `not so after ${seconds} s`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// ---- a screenshot that is not one flat colour ----
function pngColours(png) {
  let at = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") [width, height, colourType] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
    if (type === "IDAT") idat.push(body);
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = [];
  let prior = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0, up = prior[i], corner = i >= channels ? prior[i - channels] : 0;
      const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
      const predictor = [0, left, up, (left + up) >> 1, pa <= pb && pa <= pc ? left : pb <= pc ? up : corner][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    rows.push(line);
    prior = line;
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 7)
    for (let x = 0; x < width; x += 7) {
      const o = x * channels;
      colours.add((rows[y][o] << 16) | (rows[y][o + 1] << 8) | rows[y][o + 2]);
    }
  return colours.size;
}

async function screenshot(page, name) {
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  const png = Buffer.from(data, "base64");
  fs.writeFileSync(path.join(shots, name + ".png"), png);
  const colours = pngColours(png);
  check(colours > 40, `screenshot ${name} shows a picture`, `${colours} colours (${path.join(shots, name + ".png")})`);
}

// ---- the phone ----
async function asPhone(page, width, height) {
  await page.send("Emulation.setDeviceMetricsOverride", {
    width, height, deviceScaleFactor: 3, mobile: true,
    screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 } });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
}

// The touch zones of the street's controls: the HUD's canvas fits its whole
// 1920x1080 into the screen; the rain shield's zone is 85 units from the
// bottom-left corner, the jump zone the right two thirds below the top fifth.
function zones(width, height) {
  const scale = Math.min(width / 1920, height / 1080);
  return { rain: [85 * scale, height - 85 * scale], jump: [width * 0.7, height * 0.6] };
}

// Hides the page as a switch to another app does, or shows it again.
async function setHidden(page, hidden) {
  await page.evaluate(`(() => {
    const state = ${hidden} ? "hidden" : "visible";
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => ${hidden} });
    document.dispatchEvent(new Event("visibilitychange"));
  })()`);
}

// Opens an address (or reloads) and waits until the new page's game runs, so
// that nothing is read from the page that is going away.
async function open(page, url) {
  await page.evaluate("window.nlLeaving = true");
  if (url) await page.send("Page.navigate", { url });
  else await page.send("Page.reload", { ignoreCache: false });
  return waitForPage(page, "the new page to start", "!window.nlLeaving && typeof FS === 'object' && !!FS.root", 90);
}

function openTrace(port, extra = []) {
  const args = ["--trace", "/trace.jsonl", "--seed", "5", ...extra].map((a) => "arg=" + encodeURIComponent(a)).join("&");
  return `http://127.0.0.1:${port}/ninelives.html?${args}`;
}

// The data folder: where the game mounted the page's storage (the platform layer chooses it).
function dataFolder(page) {
  return page.evaluate("Module.nlStore ? Module.nlStore.path : ''");
}

async function storedSettings(page) {
  const folder = await dataFolder(page);
  const text = await page.evaluate(`(() => { try { return FS.readFile("${folder}/settings.json", { encoding: "utf8" }); }
                                          catch (e) { return ""; } })()`);
  try {
    const stored = JSON.parse(text);
    return { ...stored.ints, ...stored.floats };
  } catch { return null; }
}

// From the first page through the pop-up and the menus to the street: the
// keys a phone's keyboard or a pad would send; the street is played by touch.
async function playFirstVisit(page, port, width, height) {
  await asPhone(page, width, height);
  const loaded = Date.now();
  await open(page, openTrace(port));
  if (!await waitFor(page, "the start screen", (r) => r.kind === "scene" && r.name === "StartScreen", { seconds: 90 })) return;
  console.log(`     first page to the start screen: ${((Date.now() - loaded) / 1000).toFixed(1)} s`);
  if (!await waitFor(page, "the privacy pop-up", (r) => r.kind === "log" && /privacy pop-up is shown/.test(r.text))) return;
  await screenshot(page, `privacy-${width}x${height}`);
  let at = (await records(page)).length;
  await page.key("ArrowUp");
  if (!await waitFor(page, "Accept focused", (r) => r.kind === "ui" && r.object === "Accept", { from: at })) return;
  // Browsers allow sound after the first input: the game opens it then.
  check(!!await waitFor(page, "the sound to open", (r) => r.kind === "log" && /the sound is on/.test(r.text), { from: at }),
        "the sound opened at the player's first input");
  await page.key("Enter");
  const consent = await waitFor(page, "the consent answer", (r) => r.kind === "consent", { from: at });
  check(consent && consent.record.personalized === true, "the pop-up took the answer Accept", JSON.stringify(consent?.record));
  at = (await records(page)).length;
  await page.key("Enter");  // PLAY
  if (!await waitFor(page, "the map", (r) => r.kind === "scene" && r.name === "Map", { from: at })) return;
  at = (await records(page)).length;
  await page.key("Enter");  // the selected street
  if (!await waitFor(page, "the street", (r) => r.kind === "scene" && r.name === "Street", { from: at })) return;
  return playStreet(page, width, height, true);
}

async function playStreet(page, width, height, toGameOver) {
  let at = (await records(page)).length;
  if (!await waitFor(page, "the run to start", (r) => r.kind === "status" && r.value === "GameInProgress", { from: at })) return;
  const z = zones(width, height);
  at = (await records(page)).length;
  await page.touch(...z.jump);
  const tapped = await waitFor(page, "a tap on the jump zone", (r) => r.kind === "touch" && r.action === "MainActionButtonDown", { from: at });
  const jumped = await waitFor(page, "the cat's jump", (r) => r.kind === "param" && r.object === "Cat" && r.name === "Jump" && r.value === true, { from: at });
  check(!!tapped && !!jumped, `a tap on the jump zone (${width}x${height}) made the cat jump`);
  at = (await records(page)).length;
  await page.touch(...z.rain);
  check(!!await waitFor(page, "a tap on the rain shield's zone", (r) => r.kind === "touch" && r.action === "LeftButtonDown", { from: at }),
        `a tap on the rain shield's zone (${width}x${height}) reached the shields`);
  await screenshot(page, `street-${width}x${height}`);
  at = (await records(page)).length;
  await setHidden(page, true);
  const paused = await waitFor(page, "a pause when the page is hidden", (r) => r.kind === "status" && r.value === "Paused", { from: at });
  check(!!paused, `hiding the page paused the game (${width}x${height})`);
  await setHidden(page, false);
  if (!toGameOver) return;
  // Resume, then let the street win: each lost life is continued by a tap
  // until the game is over, which stores the best score.
  at = (await records(page)).length;
  await page.key("Escape");
  if (!await waitFor(page, "the run to go on", (r) => r.kind === "status" && r.value === "GameInProgress", { from: at })) return;
  for (;;) {
    const end = await waitFor(page, "a lost life or the game over",
      (r) => r.kind === "status" && (r.value === "LifeLost" || r.value === "GameOver"), { from: at, seconds: 120 });
    if (!end) return;
    at = end.index + 1;
    if (end.record.value === "GameOver") break;
    // The continue: a tap, again until the countdown of the next life starts.
    let continued = null;
    for (let tries = 0; tries < 20 && !continued; ++tries) {
      await page.touch(...z.jump);
      continued = await waitFor(page, "the next life",
                                (r) => r.kind === "status" && (r.value === "BeforeGameStart" || r.value === "GameOver"),
                                { from: at, seconds: 1, quiet: true });
    }
    if (!check(!!continued, "a tap continued after a lost life")) return;
  }
  check(true, "the street played on to a game over by touch");
  const folder = await dataFolder(page);
  await waitForPage(page, "the best score stored", `(() => { try { return JSON.parse(FS.readFile("${folder}/settings.json",
                                                    { encoding: "utf8" })).floats.highscore > 0; } catch (e) { return false; } })()`);
}

async function main() {
  const server = await startServer(web);
  const port = server.address().port;
  const browser = await Browser.launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on("Runtime.consoleAPICalled", (p) => {
      if (p.type === "error" || p.type === "assert") errors.push(p.args.map((a) => a.value ?? a.description).join(" "));
    });
    page.on("Runtime.exceptionThrown", (p) => errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text));
    page.on("Log.entryAdded", (p) => { if (p.entry.level === "error") errors.push(`${p.entry.text} ${p.entry.url || ""}`); });
    await page.send("Runtime.enable");
    await page.send("Log.enable");
    await page.send("Page.enable");

    const started = Date.now();
    await playFirstVisit(page, port, 390, 844);
    const best = (await storedSettings(page))?.highscore;

    // A reload finds the answer and the best score in the page's storage.
    await open(page, null);
    await waitFor(page, "the start screen's menu after a reload", (r) => r.kind === "ui" && r.action === "focus", { seconds: 90 });
    const kept = await storedSettings(page);
    check(kept && kept.gdprfirst === 0 && kept.gdprconsent === 1, "the privacy answer was kept across the reload", JSON.stringify(kept));
    check(kept && best > 0 && kept.highscore === best, "the best score was kept across the reload", `${best} then ${kept?.highscore}`);
    const asked = (await records(page)).some((r) => r.kind === "log" && /privacy pop-up is shown/.test(r.text));
    check(!asked, "the privacy pop-up was not asked again");

    // Turned: the same street in landscape, straight from the address.
    await asPhone(page, 844, 390);
    await open(page, openTrace(port, ["--scene", "Street"]));
    await waitFor(page, "the street in landscape", (r) => r.kind === "scene" && r.name === "Street", { seconds: 90 });
    await playStreet(page, 844, 390, false);

    // Installable: Chromium's own check of the manifest and service worker.
    await waitForPage(page, "the service worker in control", "!!navigator.serviceWorker.controller");
    const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, "Chromium finds the game installable", JSON.stringify(installabilityErrors));
    const manifest = await page.send("Page.getAppManifest");
    check(manifest.errors.length === 0 && /"fullscreen"/.test(manifest.data) && /landscape/.test(manifest.data),
          "the manifest asks for full screen in landscape", JSON.stringify(manifest.errors));

    // Offline after the first visit: the service worker serves every file.
    await page.send("Network.enable");
    await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await open(page, openTrace(port, ["--scene", "Street"]));
    const offline = await waitFor(page, "the street offline", (r) => r.kind === "scene" && r.name === "Street", { seconds: 90 });
    check(!!offline, "the game starts with the network off");
    await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    console.log(`     browser test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } finally {
    check(errors.length === 0, "no error in the console", errors.slice(0, 5).join(" | "));
    await browser.close();
    server.close();
  }
  console.log(`browser test: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log(`FAIL the browser test stopped: ${e.stack || e}`);
  process.exit(1);
});
