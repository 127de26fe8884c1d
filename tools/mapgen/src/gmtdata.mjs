// Lakes and rivers from the GSHHG shorelines and WDB II rivers, read through
// the gmt command-line tools.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// Lake-mask grids, pixel registered, one per part of the map. Longitudes of
// the Alaska grid run past 180 so that the Aleutians are one piece.
export const GRIDS = {
  lower48: { west: -127, east: -65, south: 23, north: 51, step: 0.02 },
  alaska: { west: 172, east: 232, south: 51, north: 72, step: 0.04 },
  hawaii: { west: -161, east: -154, south: 18, north: 23, step: 0.01 },
};

const RESOLUTION = 'i'; // GSHHG intermediate

let gmtDir = '.';

function gmt(args, options = {}) {
  return execFileSync('gmt', [...args, '--GMT_HISTORY=false'], { cwd: gmtDir, maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'inherit'], ...options });
}

function region(g) {
  return `-R${g.west}/${g.east}/${g.south}/${g.north}`;
}

// A mask of lake water (shoreline level 2, and level 4 inside islands): one
// byte per cell, 1 for lake, rows from north to south.
function lakeMask(name, g, workDir) {
  const file = path.join(workDir, `${name}.nc`);
  gmt(['grdlandmask', region(g), `-I${g.step}`, '-r', `-D${RESOLUTION}`,
    '-N0/0/1/0/1', `-G${file}`]);
  const bytes = gmt(['grd2xyz', file, '-ZTLc']);
  const cols = Math.round((g.east - g.west) / g.step);
  const rows = Math.round((g.north - g.south) / g.step);
  if (bytes.length !== cols * rows) {
    throw new Error(`gmt grd2xyz gave ${bytes.length} bytes for the ${name} lake mask, expected ${cols * rows}`);
  }
  fs.rmSync(file);
  return { ...g, cols, rows, data: new Uint8Array(bytes) };
}

// River polylines with their WDB II level, as arrays of [lon, lat].
function rivers(g, resolution, levels) {
  const text = gmt(['coast', region(g), `-D${resolution}`, ...levels.map((l) => `-I${l}`), '-M'])
    .toString('latin1');
  const lines = [];
  let current = null;
  for (const line of text.split('\n')) {
    if (line.startsWith('>')) {
      const m = /Level (\d+)/.exec(line);
      current = { level: m ? Number(m[1]) : 0, points: [] };
      lines.push(current);
    } else if (line.trim() !== '' && current) {
      const [lon, lat] = line.trim().split(/\s+/).map(Number);
      current.points.push([lon > 180 ? lon - 360 : lon, lat]);
    }
  }
  return lines.filter((l) => l.points.length >= 2);
}

export function loadGmtData(workDir) {
  fs.mkdirSync(workDir, { recursive: true });
  gmtDir = workDir;
  const masks = {};
  for (const [name, g] of Object.entries(GRIDS)) masks[name] = lakeMask(name, g, workDir);
  const riverLines = [];
  for (const [name, g] of Object.entries(GRIDS)) {
    // All permanent rivers, double-lined ones included; the low-resolution
    // lines fill the few stretches that the intermediate ones lack.
    for (const line of rivers(g, RESOLUTION, [0, 1, 2, 3, 4])) riverLines.push({ ...line, fallback: false });
    for (const line of rivers(g, 'l', [1, 2, 3, 4])) riverLines.push({ ...line, fallback: true });
  }
  return { masks, riverLines };
}

// Whether the point lies on lake water according to the masks.
export function isLake(masks, part, lon, lat) {
  const g = masks[part];
  if (part === 'alaska' && lon < 0) lon += 360;
  const c = Math.floor((lon - g.west) / g.step);
  const r = Math.floor((g.north - lat) / g.step);
  if (c < 0 || r < 0 || c >= g.cols || r >= g.rows) return false;
  return g.data[r * g.cols + c] === 1;
}
