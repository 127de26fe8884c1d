#!/usr/bin/env node
// Makes the glyph cache a program's page ships with: runs the program's browser build under
// Node.js, on a page of stand-ins that show nothing, through its first frames, and writes the
// glyph cache it leaves at its end to OUT. The page puts that file in the platform root of a
// browser that has none, so that a first visit draws its first frames without FreeType.
//
//     make-glyph-cache.js SITE PROGRAM OUT NAME=FILE...
//
// SITE holds PROGRAM.js and PROGRAM.wasm; each FILE is put in the program's folder as NAME
// (Terlix.dat, fonts/LiberationSans-Regular.ttf), as the page puts the files it fetches ahead.
'use strict';

const fs = require('fs');
const path = require('path');

const [site, program, out, ...files] = process.argv.slice(2);
if (!out || files.some((f) => !/^[^=]+=./.test(f))) {
  console.error('usage: make-glyph-cache.js SITE PROGRAM OUT NAME=FILE...');
  process.exit(2);
}
const home = '/vandomar', root = '/vandomar-root', cache = `${root}/cache/glyphs`;
// The startup's timers fire, and the program draws what it shows once it has read its data.
const script = 'wait 500\nquit\n';

// The page's parts the web backend touches, doing nothing.
function element(tag) {
  const e = {
    tagName: tag, style: {}, dataset: {}, textContent: '', width: 0, height: 0,
    appendChild(child) { return child; },
    remove() {}, addEventListener() {}, focus() {}, setPointerCapture() {},
    getBoundingClientRect() { return {left: 0, top: 0, width: this.width, height: this.height}; },
  };
  if (tag === 'canvas') {
    const image = (width, height) => ({width, height, data: new Uint8ClampedArray(width * height * 4)});
    e.getContext = () => ({createImageData: image, getImageData: (x, y, w, h) => image(w, h),
                           putImageData() {}});
  }
  return e;
}
Object.assign(globalThis, {
  window: globalThis, innerWidth: 1024, innerHeight: 768, devicePixelRatio: 1,
  addEventListener() {},
  requestAnimationFrame: (callback) => setTimeout(() => callback(performance.now()), 16),
  document: {body: element('body'), getElementById: () => null, createElement: element,
             addEventListener() {}},
});

function fail(message) {
  console.error(`make-glyph-cache: ${program}: ${message}`);
  process.exit(1);
}

const factory = require(path.resolve(site, `${program}.js`));
const started = {
  arguments: [],
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  instantiateWasm(imports, receive) {
    WebAssembly.instantiate(fs.readFileSync(path.join(site, `${program}.wasm`)), imports)
      .then((result) => receive(result.instance, result.module),
            (error) => fail(`the wasm cannot be started: ${error.message}`));
    return {};
  },
  preRun: [() => {
    const FS = started.FS;
    FS.mkdirTree(`${home}/fonts`);
    FS.mkdir(root);
    for (const file of files) {
      const [name, source] = file.split(/=(.*)/s);
      FS.writeFile(`${home}/${name}`, fs.readFileSync(source));
    }
    FS.writeFile(`${home}/make-glyph-cache.txt`, script);
    FS.chdir(home);
    Object.assign(started.ENV, {WIN_ROOT: root, WIN_FONT_DIR: `${home}/fonts`,
                               WIN_SCRIPT: `${home}/make-glyph-cache.txt`});
  }],
  onExit(code) {
    if (code !== 0) fail(`the program ended with code ${code}`);
    let bytes;
    try {
      bytes = started.FS.readFile(cache);
    } catch (e) {
      fail(`the program left no glyph cache in ${cache}`);
    }
    fs.writeFileSync(out, bytes);
    console.log(`${out}: ${bytes.length} bytes`);
  },
  onAbort: (what) => fail(`the program stopped: ${what}`),
};
factory(started);
