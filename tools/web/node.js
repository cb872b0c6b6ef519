// The headless runner under node: SDL's gamepad code asks for the page's
// navigator, which node does not have.
if (typeof navigator === "undefined") {
  globalThis.navigator = { getGamepads: function() { return []; }, userAgent: "node", languages: [] };
}
