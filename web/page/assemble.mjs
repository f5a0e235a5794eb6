// Puts the page together as one file: the HTML with its style, its script
// (page.js with plot.js), and the worker's source (the core, its WebAssembly
// inside, and worker.js) as text the page starts its worker from. One file
// runs from file:// as from a web server: nothing is fetched.
//
//   node web/page/assemble.mjs build/web/web/kreiswellen-core.js build/web/kreiswellen.html

import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const [corePath, outputPath] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const read = (name) => readFileSync(path.join(here, name), "utf8");

// A script's text ends at the first "</script"; none of ours may hold one.
function scriptText(text, name) {
  if (/<\/script/i.test(text)) throw new Error(`${name} holds "</script" and cannot go into the page`);
  return text;
}

// The page's module imports plot.js; in one file both are one script.
const plot = read("plot.js").replaceAll(/^export /gm, "");
const page = read("page.js").replace(/^import .* from "\.\/plot\.js";$/m, "");
const worker = readFileSync(corePath, "utf8") + "\n" + read("worker.js");

const html = read("page.html")
  .replace("/*STYLE*/", () => read("page.css"))
  .replace("/*WORKER*/", () => scriptText(worker, "the worker"))
  .replace("/*SCRIPT*/", () => scriptText(plot + "\n" + page, "the page"));
writeFileSync(outputPath, html);
