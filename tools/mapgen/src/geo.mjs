// The states from the Census Bureau's cartographic boundaries and the map
// projection that places them, Alaska and Hawaii inset at the lower left.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { feature } from 'topojson-client';
import { geoAlbersUsa, geoPath } from 'd3-geo';

const require = createRequire(import.meta.url);

export const WIDTH = 645;
export const HEIGHT = 430;
// Everything drawn stays inside the part of the picture that the window shows
// at its default size (632 x 420), a few pixels clear of its edges.
export const EXTENT = [[4, 4], [626, 414]];

const DC = '11';
const MARYLAND = '24';

export function loadStates() {
  const topo = JSON.parse(fs.readFileSync(require.resolve('us-atlas/states-10m.json'), 'utf8'));
  const all = feature(topo, topo.objects.states).features;
  // The 50 states have FIPS codes up to 56; the territories above are left out.
  const states = all.filter((f) => Number(f.id) <= 56 && f.id !== DC)
    .sort((a, b) => (a.properties.name < b.properties.name ? -1 : 1));
  const dc = all.find((f) => f.id === DC);
  if (states.length !== 50 || !dc) throw new Error(`expected 50 states and DC, found ${states.length}`);
  return { states, dc, marylandId: MARYLAND };
}

export function makeProjection(states, dc) {
  return geoAlbersUsa()
    .precision(0)
    .fitExtent(EXTENT, { type: 'FeatureCollection', features: [...states, dc] });
}

// The projected rings of a feature, as arrays of [x, y].
export function projectedRings(projection, f) {
  const rings = [];
  let ring = null;
  const context = {
    moveTo(x, y) { ring = [[x, y]]; rings.push(ring); },
    lineTo(x, y) { ring.push([x, y]); },
    closePath() { ring = null; },
    arc() { throw new Error('unexpected arc'); },
  };
  geoPath(projection, context)(f);
  return rings;
}

// Which of the three parts of the projection a picture point belongs to, the
// same choice the projection's inverse makes.
export function partAt(projection, x, y) {
  const k = projection.scale();
  const [tx, ty] = projection.translate();
  const u = (x - tx) / k, v = (y - ty) / k;
  if (v >= 0.120 && v < 0.234 && u >= -0.425 && u < -0.214) return 'alaska';
  if (v >= 0.166 && v < 0.234 && u >= -0.214 && u < -0.115) return 'hawaii';
  return 'lower48';
}
