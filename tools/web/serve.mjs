// Serves the browser build on 127.0.0.1 with the two headers that make the
// page cross-origin isolated (the game's threads need shared memory):
//   node tools/web/serve.mjs build/web [PORT]     (PORT 0 or none: a free one)
// Prints the address once it listens; stops on Ctrl+C or SIGTERM.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
};

export const isolationHeaders = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cross-Origin-Resource-Policy": "same-origin",
};

function serveFile(root, req, res) {
  const url = new URL(req.url, "http://127.0.0.1");
  let name = decodeURIComponent(url.pathname);
  if (name.endsWith("/")) name += "ninelives.html";
  const file = path.join(root, path.normalize(name));
  // Nothing outside the build folder is served.
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403, isolationHeaders).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) {
      res.writeHead(404, isolationHeaders).end("not found");
      return;
    }
    res.writeHead(200, { ...isolationHeaders, "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Content-Length": stat.size, "Cache-Control": "no-cache" });
    if (req.method === "HEAD") res.end();
    else fs.createReadStream(file).pipe(res);
  });
}

// A server of the folder `root` on 127.0.0.1; resolves with it once it listens.
export function startServer(root, port = 0) {
  const folder = path.resolve(root);
  const server = http.createServer((req, res) => serveFile(folder, req, res));
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await startServer(process.argv[2] || "build/web", Number(process.argv[3] || process.env.PORT || 0));
  console.log(`Nine Lives is served at http://127.0.0.1:${server.address().port}/ninelives.html (Ctrl+C stops)`);
  for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => server.close(() => process.exit(0)));
}
