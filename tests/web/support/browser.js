// What every browser test needs: the site served from a folder on a loopback port, and
// Debian's Chromium, headless, driven through playwright-core. A machine without Chromium (or
// one where it cannot start) skips the tests with a message saying why.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.txt': 'text/plain',
};

// Serves `folder` on 127.0.0.1, on a port of the system's choosing. Resolves with
// {url, close, requests}; `requests` lists every path asked for, with the bytes sent.
function serve(folder) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end('not found');
      requests.push({path: name, status: 404, bytes: 0});
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'max-age=3600'});
    response.end(body);
    requests.push({path: name, status: 200, bytes: body.length, file});
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, requests,
               close: () => new Promise((done) => server.close(done))});
    });
  });
}

// Null with a reason when no browser can run here.
function whyNoBrowser() {
  if (!fs.existsSync(kChromium)) return `${kChromium} is not installed (Debian's package chromium)`;
  try {
    require.resolve('playwright-core');
  } catch (e) {
    return 'playwright-core is not installed (npm install in tests/web)';
  }
  return null;
}

async function launch() {
  const {chromium} = require('playwright-core');
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot start for root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: kChromium, headless: true, args});
}

module.exports = {serve, whyNoBrowser, launch};
