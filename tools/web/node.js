// The headless runner under node, which has no page: SDL's gamepad code asks
// the navigator for pads, and its locale code for the languages. The
// languages come from LANG and LANGUAGE as the desktop build reads them, so
// that both builds run in the same device language.
if (typeof navigator === "undefined") {
  const languages = [process.env.LANG || ""].concat((process.env.LANGUAGE || "").split(":"))
    .map((l) => l.replace(/[.@].*$/, ""))
    .filter((l) => l && l !== "C");
  globalThis.navigator = { getGamepads: function() { return []; }, userAgent: "node", languages: languages };
}
