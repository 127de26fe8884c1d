#!/usr/bin/env node
// The browser build in Debian's Chromium, driven with real input events (mouse, keys, touch)
// and checked through the same script commands as a headless run (`dump` and the rest, through
// Vandomar.run on the page).
//
//     browser-test.js SCENARIO SITE TERLIX DATA_FILE OUTPUT_DIR
//
// SITE is the static folder `make web` builds; TERLIX the native quiz, run headless for the
// pictures the browser's must equal. Exits 0 when every check held, 1 naming the first that did
// not, and 77 (a skip) with the reason when no browser can run here.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');

const {serve, whyNoBrowser, launch} = require('./support/browser.js');
const {readData, Tree, origin, centre, readPng} = require('./support/quiz.js');

const kSkip = 77;
const [scenarioName, site, terlix, dataFile, outDir] =
  process.argv.slice(2).map((a, i) => (i > 0 ? path.resolve(a) : a));

class Failure extends Error {}
class Skip extends Error {}

function skip(why) { throw new Skip(why); }

function check(holds, what) {
  if (!holds) throw new Failure(what);
  console.log(`ok: ${what}`);
}

// ---------------------------------------------------------------------------------------------
// The quiz on its page.

class QuizPage {
  constructor(page, baseUrl) {
    this.page = page;
    this.baseUrl = baseUrl;
    this.errors = [];
    this.trace = [];  // the program's message trace (WIN_TRACE), line by line
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() !== 'error') return;
      const text = message.text();
      (text.startsWith('[msg]') ? this.trace : this.errors).push(text);
    });
  }

  async open(query = '') {
    await this.page.goto(this.baseUrl + query);
    await this.page.waitForFunction(() => window.Vandomar && Vandomar.firstFrameMs > 0,
                                    null, {timeout: 30000});
  }

  // Runs script lines on the page; resolves with what they printed.
  async run(...lines) {
    return this.page.evaluate((l) => Vandomar.run(l), lines);
  }

  async dump() { return new Tree((await this.run('dump')).join('\n')); }

  // The wait for a state: the dump is read again until `holds(tree)` or the time is up.
  async until(holds, what, ms = 10000) {
    const deadline = Date.now() + ms;
    let tree;
    for (;;) {
      tree = await this.dump();
      if (holds(tree)) return tree;
      if (Date.now() > deadline) throw new Failure(`${what} did not happen:\n${tree.text}`);
      await this.page.waitForTimeout(50);
    }
  }

  canvas(title) { return this.page.locator(`.vandomar-window[data-title="${title}"] canvas`); }

  // Where a point of a window's client area is on the page.
  async pagePoint(title, x, y) {
    const box = await this.canvas(title).boundingBox();
    const size = await this.canvas(title).evaluate((c) => [c.width, c.height]);
    return [box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]];
  }

  async click(title, x, y) {
    const [px, py] = await this.pagePoint(title, x, y);
    await this.page.mouse.click(px, py);
  }

  async clickWindow(title, w) {
    const [x, y] = centre(w);
    await this.click(title, x, y);
  }

  async shot(name) {
    const file = path.join(outDir, name);
    await this.page.screenshot({path: file});
    console.log(`screenshot: ${file}`);
  }
}

// Sets variables of the program's environment (WIN_TRACE and the like) before its main runs:
// the factory that the program's script defines is wrapped as the page takes it.
async function withEnvironment(page, program, vars) {
  await page.addInitScript(({program, vars}) => {
    let factory = null;
    Object.defineProperty(window, `${program}Program`, {
      configurable: true,
      set(f) { factory = f; },
      get() {
        return factory && ((module) => {
          module.preRun.push(() => Object.assign(module.ENV, vars));
          return factory(module);
        });
      },
    });
  }, {program, vars});
}

// Holds back every IndexedDB database the page opens until it calls window.openDatabases(),
// on each load; window.databasesOpened says whether it has.
async function holdDatabases(page) {
  await page.addInitScript(() => {
    const open = IDBFactory.prototype.open;
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    window.databasesOpened = false;
    window.openDatabases = () => {
      window.databasesOpened = true;
      release();
    };
    IDBFactory.prototype.open = function(...args) {
      const request = {};
      released.then(() => {
        const real = open.apply(this, args);
        const forward = (name) => (event) => {
          if (name === 'onerror') request.error = real.error;
          else [request.result, request.transaction] = [real.result, real.transaction];
          if (request[name]) request[name](event);
        };
        real.onupgradeneeded = forward('onupgradeneeded');
        real.onsuccess = forward('onsuccess');
        real.onerror = forward('onerror');
      });
      return request;
    };
  });
}

// The mouse-button messages of a message trace: [{name, lParam}].
function buttonMessages(lines) {
  return lines.map((l) => /(WM_[LR]BUTTON(?:DOWN|UP)) wParam=\S+ lParam=(0x[0-9A-F]+)/.exec(l))
    .filter((m) => m).map((m) => ({name: m[1], lParam: m[2]}));
}

// A picture twice as wide and high, each pixel a 2 x 2 block.
function doubled(picture) {
  return {width: picture.width * 2, height: picture.height * 2,
          pixel: (x, y) => picture.pixel(Math.floor(x / 2), Math.floor(y / 2))};
}

// The first pixel where two pictures differ and how many do, or null when they are equal.
function difference(got, want) {
  if (got.width !== want.width || got.height !== want.height) {
    return `${got.width} x ${got.height}, not ${want.width} x ${want.height}`;
  }
  let differing = 0, first = null;
  for (let y = 0; y < want.height; ++y) {
    for (let x = 0; x < want.width; ++x) {
      const a = got.pixel(x, y), b = want.pixel(x, y);
      if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) {
        if (!first) first = `${x},${y}: ${a} for ${b}`;
        ++differing;
      }
    }
  }
  return differing ? `${differing} pixels differ, the first ${first}` : null;
}

function findChild(tree, topTitle, text) {
  const top = tree.tops.find((w) => w.text === topTitle && w.visible);
  if (!top) throw new Failure(`no window "${topTitle}" is open:\n${tree.text}`);
  const stack = [...top.children];
  while (stack.length) {
    const w = stack.shift();
    if (w.text.replace(/&/g, '') === text && w.visible) return w;
    stack.push(...w.children);
  }
  throw new Failure(`"${topTitle}" shows no "${text}":\n${tree.text}`);
}

async function press(quiz, topTitle, text) {
  await quiz.clickWindow(topTitle, findChild(await quiz.dump(), topTitle, text));
}

// The start-up timer has read the data and the About pane is dismissed: the quiz waits for
// Start Test.
async function ready(quiz) {
  await quiz.run('wait 300');
  const tree = await quiz.dump();
  check(tree.status() === '' && tree.firstButton() === 'Start Test',
        'the quiz is up with an empty status field and Start Test');
  await press(quiz, 'Vandomar', 'OK');
}

// Opens the quiz and starts a test of what Include Questions ticks at first, by clicking.
async function startDefaultTest(quiz) {
  await quiz.open();
  await ready(quiz);
  await press(quiz, 'Vandomar', 'Start Test');
  await quiz.until((t) => t.top('#32770', 'Include Questions'), 'Include Questions');
  await press(quiz, 'Include Questions', 'OK');
}

// Plays a whole test by clicking: every area at a point inside it, every city question at its
// answer. Returns the score report's fields.
async function playTest(quiz, items) {
  const byName = new Map(items.map((i) => [i.name, i]));
  for (let n = 0; ; ++n) {
    const tree = await quiz.until((t) => t.score() !== null || byName.has(t.status()),
                                  'the next question');
    if (tree.score() !== null) return tree;
    const item = byName.get(tree.status());
    if (item.point) {
      await quiz.click('Vandomar', item.point[0], item.point[1]);
    } else {
      const list = tree.choiceList();
      check(list !== null, `${item.name} offers a list of cities`);
      const entry = list.children.find((w) => w.text === item.answer);
      await quiz.clickWindow('Vandomar', entry);
    }
    await quiz.until((t) => t.status() === 'Correct' || t.score() !== null,
                     `${item.name} answered right`);
    if (n === 0) console.log(`ok: ${item.name} answered by a click: Correct`);
  }
}

// The titles of a help file's topics by context number.
function helpTopics(file) {
  const topics = {};
  let context = null;
  for (const line of fs.readFileSync(file, 'latin1').split('\n')) {
    const topic = /^@topic (\d+)/.exec(line);
    if (topic) context = Number(topic[1]);
    const title = /^title: (.*)$/.exec(line);
    if (title && context !== null && !(context in topics)) topics[context] = title[1].trim();
  }
  return topics;
}

// ---------------------------------------------------------------------------------------------
// The scenarios.

// The native quiz's picture, headless, after the script lines `before`: the client area of its
// main window. With none, its first picture.
function nativeFirstFrame(work, before = []) {
  const script = path.join(work, 'first.txt');
  const shot = path.join(work, 'native-first.png');
  fs.copyFileSync(dataFile, path.join(work, 'Terlix.dat'));
  fs.mkdirSync(path.join(work, 'root'), {recursive: true});
  fs.writeFileSync(script, [...before, `shot ${shot}`, 'quit', ''].join('\n'));
  const run = spawnSync(terlix, [], {cwd: work, encoding: 'latin1', timeout: 60000,
                                     env: {...process.env, WIN_BACKEND: 'headless', WIN_SCRIPT: script,
                                           WIN_ROOT: path.join(work, 'root')}});
  if (run.status !== 0) throw new Failure(`the native quiz failed (${run.status}): ${run.stderr}`);
  return readPng(shot);
}

const scenarios = {
  async 'first-frame'(quiz, work) {
    const native = nativeFirstFrame(work);
    await quiz.open();
    const first = await quiz.page.evaluate(() => {
      const frame = Vandomar.firstFrame['Vandomar'];
      return frame && {width: frame.width, height: frame.height, data: Array.from(frame.data)};
    });
    check(first !== null, 'the first frame shows the main window');
    check(first.width === native.width && first.height === native.height,
          `the first frame is ${native.width} x ${native.height}, as natively`);
    let differing = 0, firstDiff = null;
    for (let y = 0; y < native.height; ++y) {
      for (let x = 0; x < native.width; ++x) {
        const at = (y * first.width + x) * 4, want = native.pixel(x, y);
        if (first.data[at] !== want[0] || first.data[at + 1] !== want[1] || first.data[at + 2] !== want[2]) {
          if (!firstDiff) firstDiff = `${x},${y}: ${first.data.slice(at, at + 3)} for ${want}`;
          ++differing;
        }
      }
    }
    check(differing === 0, `the first frame equals the native one pixel for pixel` +
                           (differing ? ` (${differing} differ, first ${firstDiff})` : ''));
    await quiz.shot('web-quiz.png');
  },

  async 'play-default-test'(quiz) {
    const items = readData(dataFile);
    await startDefaultTest(quiz);
    const tree = await playTest(quiz, items);
    const score = tree.score();
    const states = items.filter((i) => i.kind === 'StateArea').length;
    check(tree.status() === 'Test Completed', 'the test completed: Test Completed');
    // Rows: correct (4001-), incorrect (4011-), remaining (4021-), percentage (4031-); the first
    // column is the states, the last the total.
    const waters = items.filter((i) => i.kind === 'WaterArea').length;
    const cities = items.filter((i) => i.kind === 'CapitalCity').length;
    const want = {4001: states, 4011: 0, 4021: 0, 4031: 100, 4035: 100, 4022: waters, 4023: cities};
    const wrong = Object.entries(want).filter(([id, value]) => score[id] !== String(value));
    check(wrong.length === 0, `the score report counts all ${states} states right, 100% ` +
                              `(${wrong.length ? 'not so: ' + JSON.stringify(score) : 'as dumped'})`);
    await quiz.shot('web-score-report.png');
  },

  async 'include-questions-by-keyboard'(quiz) {
    const items = readData(dataFile);
    await quiz.open();
    await ready(quiz);
    await press(quiz, 'Vandomar', 'Start Test');
    let tree = await quiz.until((t) => t.top('#32770', 'Include Questions'), 'Include Questions');
    const boxes = tree.top('#32770', 'Include Questions').children.filter((w) => w.id >= 3001 && w.id <= 3004);
    check(boxes.length === 4 && boxes[0].checked && !boxes[2].checked,
          'state locations are ticked and capital cities are not');
    // Tab to the Capital Cities box and tick it with the space bar, Shift+Tab back to the
    // State Locations box and untick it, then confirm with Enter.
    const focusedId = (t) => t.top('#32770', 'Include Questions').children.find((w) => w.focused)?.id;
    const focus = async (id, key) => {
      for (let i = 0; i < 8 && focusedId(tree) !== id; ++i) {
        await quiz.page.keyboard.press(key);
        tree = await quiz.dump();
      }
      check(focusedId(tree) === id, `${key} reaches box ${id}`);
    };
    await focus(3003, 'Tab');
    await quiz.page.keyboard.press('Space');
    await focus(3001, 'Shift+Tab');
    await quiz.page.keyboard.press('Space');
    tree = await quiz.until((t) => {
      const d = t.top('#32770', 'Include Questions');
      return d && !d.children.find((w) => w.id === 3001).checked;
    }, 'State Locations unticked by the keyboard');
    const shown = tree.top('#32770', 'Include Questions').children;
    check(shown.find((w) => w.id === 3003).checked, 'space ticked Capital Cities');
    await quiz.page.keyboard.press('Enter');
    tree = await quiz.until((t) => !t.top('#32770', 'Include Questions') && t.status() !== '',
                            'the test starting with Enter');
    const capitals = new Set(items.filter((i) => i.kind === 'CapitalCity').map((i) => i.name));
    check(capitals.has(tree.status()), `the first question is a capital city: ${tree.status()}`);
    await quiz.until((t) => t.choiceList() !== null, 'the list of cities');
    await quiz.shot('web-city-question.png');
  },

  async 'answer-by-touch'(quiz) {
    const items = readData(dataFile);
    await startDefaultTest(quiz);
    const tree = await quiz.until((t) => items.some((i) => i.name === t.status()), 'a question');
    const item = items.find((i) => i.name === tree.status());
    const [x, y] = await quiz.pagePoint('Vandomar', item.point[0], item.point[1]);
    await quiz.page.touchscreen.tap(x, y);
    const after = await quiz.until((t) => t.status() === 'Correct' || t.status() === 'Incorrect',
                                   'the tap judged');
    check(after.status() === 'Correct', `a tap on ${item.name} answers it: Correct`);
    const scrolled = await quiz.page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
    check(scrolled[0] === 0 && scrolled[1] === 0 && scrolled[2] === 1, 'the tap neither scrolled nor zoomed the page');
  },

  async 'help-page'(quiz, work, context) {
    const topics = helpTopics(path.join(path.dirname(dataFile), 'Terlix.hlp'));
    await quiz.open();
    await ready(quiz);
    const opened = context.waitForEvent('page', {timeout: 20000});
    await press(quiz, 'Vandomar', 'Help');
    const page = await opened;
    const help = new QuizPage(page, quiz.baseUrl);
    await page.waitForFunction(() => window.Vandomar && Vandomar.firstFrameMs > 0, null, {timeout: 30000});
    const address = decodeURIComponent(page.url());
    check(/winhelp\.html\?.*Terlix\.hlp 100$/i.test(address),
          `Help opens the help viewer's page at context 100: ${address}`);
    const topicShown = (t) => {
      const view = t.tops.find((w) => w.cls === 'HelpViewer' && w.visible);
      const topic = view && view.children.find((w) => w.cls === 'HelpTopic');
      return topic && topic.painted.length ? topic.painted[0] : '';
    };
    let tree = await help.until((t) => topicShown(t) === topics[100], `the topic of context 100, "${topics[100]}"`);
    check(true, `the viewer shows "${topics[100]}"`);
    await help.shot('web-help-viewer.png');
    const title = tree.tops.find((w) => w.cls === 'HelpViewer').text;
    await press(help, title, 'Search');
    await help.until((t) => t.top('#32770', 'Search'), 'the Search dialog');
    await help.page.keyboard.type('blinking');
    await help.page.keyboard.press('Enter');
    tree = await help.until((t) => !t.top('#32770', 'Search') && topicShown(t) === topics[160],
                            `Search for "blinking" showing "${topics[160]}"`);
    check(true, `Search for "blinking" shows "${topics[160]}"`);
    await press(help, title, 'Back');
    await help.until((t) => topicShown(t) === topics[100], 'Back to the first topic');
    check(true, `Back returns to "${topics[100]}"`);
    check(help.errors.length === 0, `the help page reported no error${help.errors.length ? ': ' + help.errors.join('; ') : ''}`);
  },

  async 'exit-shows-ended-page'(quiz) {
    await quiz.open();
    await ready(quiz);
    await press(quiz, 'Vandomar', 'Exit');
    await quiz.page.waitForSelector('#vandomar-ended', {timeout: 10000});
    const text = await quiz.page.textContent('#vandomar-ended');
    check(/has ended/.test(text) && /again/.test(text), `Exit shows the ended page: "${text}"`);
    check(await quiz.page.evaluate(() => Vandomar.exitCode) === 0, 'the quiz ended with code 0');
    await quiz.page.click('#vandomar-ended button');
    await quiz.page.waitForFunction(() => window.Vandomar && Vandomar.firstFrameMs > 0, null, {timeout: 30000});
    check(true, 'Start again brings the quiz back');
  },

  async 'reload-keeps-setting'(quiz) {
    await quiz.open();
    const read = () => quiz.page.evaluate(() => Vandomar.readSetting('Vandomar', 'Tested'));
    check(await read() === '', 'a fresh browser has no setting yet');
    await quiz.page.evaluate(() => Vandomar.writeSetting('Vandomar', 'Tested', 'yes'));
    check(await read() === 'yes', 'a setting written to WIN.INI reads back');
    await quiz.page.evaluate(() => Vandomar.persisted());
    await quiz.page.reload();
    await quiz.page.waitForFunction(() => window.Vandomar && Vandomar.firstFrameMs > 0, null, {timeout: 30000});
    check(await read() === 'yes', 'the setting is still there after a reload');
  },

  // A browser whose database holds nothing starts the quiz without waiting for it to open; one
  // that holds a setting waits. A setting written before the database opened is kept, and so
  // is one the database kept when the page's note that it holds files was lost.
  async 'settings-before-database-opens'(quiz) {
    await holdDatabases(quiz.page);
    const read = () => quiz.page.evaluate(() => Vandomar.readSetting('Vandomar', 'Tested'));
    const opened = () => quiz.page.evaluate(() => window.databasesOpened);
    await quiz.open();
    check(!(await opened()), 'a first visit shows its first frame before the database opens');
    const written = quiz.page.evaluate(() => Vandomar.writeSetting('Vandomar', 'Tested', 'early'));
    await quiz.page.waitForTimeout(300);
    await quiz.page.evaluate(() => window.openDatabases());
    await written;
    check(await read() === 'early', 'a setting written before the database opened reads back');
    await quiz.page.evaluate(() => Vandomar.persisted());

    await quiz.page.reload();
    await quiz.page.waitForTimeout(1000);
    check(await quiz.page.evaluate(() => Vandomar.firstFrameMs) === 0,
          'with a setting stored the quiz waits for the database');
    await quiz.page.evaluate(() => window.openDatabases());
    await quiz.page.waitForFunction(() => Vandomar.firstFrameMs > 0, null, {timeout: 30000});
    check(await read() === 'early', 'the setting written before the database opened is kept');

    await quiz.page.evaluate(() => localStorage.clear());
    await quiz.page.reload();
    await quiz.page.waitForFunction(() => window.Vandomar && Vandomar.firstFrameMs > 0, null,
                                    {timeout: 30000});
    await quiz.page.evaluate(() => window.openDatabases());
    await quiz.page.evaluate(() => Vandomar.settingsRead);
    check(await read() === 'early', 'without the note, what the database kept is read in');
    await quiz.page.evaluate(() => Vandomar.writeSetting('Vandomar', 'Other', 'later'));
    await quiz.page.evaluate(() => Vandomar.persisted());
    await quiz.page.reload();
    await quiz.page.evaluate(() => window.openDatabases());
    await quiz.page.waitForFunction(() => Vandomar.firstFrameMs > 0, null, {timeout: 30000});
    check(await read() === 'early' &&
          await quiz.page.evaluate(() => Vandomar.readSetting('Vandomar', 'Other')) === 'later',
          'both settings are kept after a reload');
  },

  // A browser that has never seen the site draws the quiz's first frames from the glyph cache
  // the site ships: when the quiz has ended, the cache it kept is still the shipped one byte
  // for byte (a glyph rendered meanwhile would have been written to it).
  async 'first-frames-from-shipped-glyphs'(quiz) {
    const shipped = fs.readFileSync(path.join(site, 'terlix.glyphs'));
    await quiz.open();
    await quiz.run('wait 500');
    // The program ends on the close, before it could answer.
    await quiz.run('close').catch(() => {});
    await quiz.page.waitForFunction(() => Vandomar.ended, null, {timeout: 10000});
    const kept = await quiz.page.evaluate(
      () => Array.from(Vandomar.module.FS.readFile('/vandomar-root/cache/glyphs')));
    check(Buffer.from(kept).equals(shipped),
          `the quiz kept the shipped glyph cache as it was (${kept.length} bytes, shipped ${shipped.length})`);
  },

  // A finger held still is a right click where it went down, and nothing else (the map takes
  // either button as the answer); a tap is a left click.
  async 'long-press-right-click'(quiz) {
    const items = readData(dataFile);
    await withEnvironment(quiz.page, 'terlix',
                          {WIN_TRACE: 'messages:WM_LBUTTONDOWN,WM_LBUTTONUP,WM_RBUTTONDOWN,WM_RBUTTONUP'});
    await startDefaultTest(quiz);
    const onMap = (t) => items.find((i) => i.name === t.status() && i.point);
    let tree = await quiz.until(onMap, 'a question on the map');
    const item = onMap(tree);
    const [x, y] = await quiz.pagePoint('Vandomar', item.point[0], item.point[1]);
    const touch = await quiz.page.context().newCDPSession(quiz.page);
    const heldFrom = quiz.trace.length;
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await quiz.page.waitForTimeout(900);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    tree = await quiz.until((t) => t.status() === 'Correct' || t.status() === 'Incorrect',
                            'the long press judged');
    const held = buttonMessages(quiz.trace.slice(heldFrom));
    check(held.map((m) => m.name).join(' ') === 'WM_RBUTTONDOWN WM_RBUTTONUP',
          `a long press is a right click and nothing else (${held.map((m) => m.name).join(' ') || 'no button'})`);
    const [ox, oy] = origin(tree.mapPane());
    const where = '0x' + (((item.point[1] - oy) << 16) | (item.point[0] - ox)).toString(16).toUpperCase().padStart(8, '0');
    check(held[0].lParam === where, `the right click is where the finger went down (${held[0].lParam}, ${where} wanted)`);
    check(tree.status() === 'Correct', `the long press on ${item.name} answers it: Correct`);

    tree = await quiz.until(onMap, 'the next question on the map');
    const next = onMap(tree);
    const tapFrom = quiz.trace.length;
    const [tx, ty] = await quiz.pagePoint('Vandomar', next.point[0], next.point[1]);
    await quiz.page.touchscreen.tap(tx, ty);
    tree = await quiz.until((t) => t.status() === 'Correct' || t.status() === 'Incorrect', 'the tap judged');
    const tapped = buttonMessages(quiz.trace.slice(tapFrom));
    check(tapped.map((m) => m.name).join(' ') === 'WM_LBUTTONDOWN WM_LBUTTONUP',
          `a tap is a left click (${tapped.map((m) => m.name).join(' ') || 'no button'})`);
    check(tree.status() === 'Correct', `a tap on ${next.name} answers it: Correct`);
  },

  // At a density of 2 every pixel of the program is a 2 x 2 block of the screen's, unblurred:
  // the window on the screen is the native picture doubled.
  async 'density-2-crisp'(quiz, work) {
    await quiz.open();
    await quiz.run('wait 300');
    const native = nativeFirstFrame(work, ['wait 300']);
    const canvas = quiz.canvas('Vandomar');
    const box = await canvas.boundingBox();
    check(Math.round(box.width) === native.width && Math.round(box.height) === native.height,
          `the window takes ${native.width} x ${native.height} CSS pixels at density 2: scale 2`);
    const file = path.join(outDir, 'web-density-2.png');
    await canvas.screenshot({path: file});
    console.log(`screenshot: ${file}`);
    const why = difference(readPng(file), doubled(native));
    check(why === null, `the screen shows the native picture doubled, pixel for pixel${why ? ': ' + why : ''}`);
  },

  // Copy and paste in an edit field go through the browser's clipboard.
  async 'clipboard'(quiz) {
    const page = quiz.page;
    await quiz.open('winhelp.html?Terlix.hlp');
    const allowed = await page.evaluate(() => navigator.clipboard && navigator.clipboard.writeText('probe').then(
      () => navigator.clipboard.readText()).then((t) => t === 'probe', () => false));
    if (!allowed) skip('the browser keeps its clipboard from the page here');
    const viewer = (t) => t.tops.find((w) => w.cls === 'HelpViewer' && w.visible);
    let tree = await quiz.until((t) => viewer(t), 'the help viewer');
    const title = viewer(tree).text;
    await press(quiz, title, 'Search');
    await quiz.until((t) => t.top('#32770', 'Search'), 'the Search dialog');
    await page.keyboard.type('blinking');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+C');
    await quiz.run('wait 100');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(copied === 'blinking', `Ctrl+C puts the field's text on the clipboard ("${copied}")`);
    await page.evaluate(() => navigator.clipboard.writeText('zebra'));
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    const field = (t) => {
      const dialog = t.top('#32770', 'Search');
      return dialog && dialog.children.find((w) => w.cls === 'EDIT' && w.visible);
    };
    tree = await quiz.until((t) => field(t) && field(t).text === 'zebra', 'the paste of "zebra"');
    check(true, 'Ctrl+V puts the clipboard\'s text in the field');
  },
};

// ---------------------------------------------------------------------------------------------

async function main() {
  const scenario = scenarios[scenarioName];
  if (!scenario) {
    console.error(`unknown scenario ${scenarioName}; one of: ${Object.keys(scenarios).join(', ')}`);
    return 2;
  }
  const why = whyNoBrowser();
  if (why) {
    console.log(`SKIP: no browser can run here: ${why}`);
    return kSkip;
  }
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.log(`SKIP: the browser build is not in ${site} (make web builds it)`);
    return kSkip;
  }
  fs.mkdirSync(outDir, {recursive: true});
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vandomar-web-'));
  const server = await serve(path.resolve(site));
  let browser;
  try {
    browser = await launch();
  } catch (error) {
    await server.close();
    console.log(`SKIP: Chromium cannot start here: ${error.message.split('\n')[0]}`);
    return kSkip;
  }
  const touch = scenarioName === 'answer-by-touch' || scenarioName === 'long-press-right-click';
  const context = await browser.newContext({viewport: {width: 1024, height: 768}, hasTouch: touch,
                                            isMobile: false,
                                            deviceScaleFactor: scenarioName === 'density-2-crisp' ? 2 : 1});
  if (scenarioName === 'clipboard') {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
  }
  const page = await context.newPage();
  const quiz = new QuizPage(page, server.url);
  try {
    await scenario(quiz, work, context);
    check(quiz.errors.length === 0, `the page reported no error${quiz.errors.length ? ': ' + quiz.errors.join('; ') : ''}`);
    return 0;
  } catch (error) {
    if (error instanceof Skip) {
      console.log(`SKIP: ${error.message}`);
      return kSkip;
    }
    console.log(`FAILED: ${error instanceof Failure ? error.message : error.stack}`);
    await page.screenshot({path: path.join(outDir, `web-${scenarioName}-failed.png`)}).catch(() => {});
    return 1;
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

main().then((code) => process.exit(code), (error) => {
  console.log(`FAILED: ${error.stack}`);
  process.exit(1);
});
