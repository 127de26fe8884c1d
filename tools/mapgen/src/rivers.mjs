// Tracing named rivers through the unnamed WDB II river network.

function km(a, b) {
  const lat = ((a[1] + b[1]) / 2) * (Math.PI / 180);
  const dx = (b[0] - a[0]) * 111.32 * Math.cos(lat);
  const dy = (b[1] - a[1]) * 110.57;
  return Math.hypot(dx, dy);
}

// Distance in km from p to the segment a-b, in a plane tangent at a.
function kmToSegment(p, a, b) {
  const c = Math.cos(a[1] * (Math.PI / 180));
  const bx = (b[0] - a[0]) * 111.32 * c, by = (b[1] - a[1]) * 110.57;
  const px = (p[0] - a[0]) * 111.32 * c, py = (p[1] - a[1]) * 110.57;
  const len2 = bx * bx + by * by;
  let t = len2 > 0 ? (px * bx + py * by) / len2 : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(px - t * bx, py - t * by);
}

const SNAP_KM = 4;        // a line end this close to another line is joined to it
const JUMP_KM = 400;      // the longest break (a reservoir, say) that a river may jump
const JUMP_COST = 3;      // jumping costs this many times its length
const FALLBACK_COST = 2;  // and following a low-resolution line twice

class MinHeap {
  constructor() { this.items = []; }
  get size() { return this.items.length; }
  push(key, value) {
    const a = this.items;
    a.push([key, value]);
    let i = a.length - 1;
    while (i > 0) {
      const p = (i - 1) >> 1;
      if (a[p][0] < a[i][0] || (a[p][0] === a[i][0] && a[p][1] <= a[i][1])) break;
      [a[p], a[i]] = [a[i], a[p]];
      i = p;
    }
  }
  pop() {
    const a = this.items;
    const top = a[0];
    const last = a.pop();
    if (a.length) {
      a[0] = last;
      let i = 0;
      for (;;) {
        const l = 2 * i + 1, r = l + 1;
        let m = i;
        const less = (x, y) => a[x][0] < a[y][0] || (a[x][0] === a[y][0] && a[x][1] < a[y][1]);
        if (l < a.length && less(l, m)) m = l;
        if (r < a.length && less(r, m)) m = r;
        if (m === i) break;
        [a[m], a[i]] = [a[i], a[m]];
        i = m;
      }
    }
    return top;
  }
}

export class RiverNetwork {
  constructor(lines) {
    this.points = [];
    this.edges = [];   // per node: [{ to, cost, jump }]
    const index = new Map();
    const node = (p) => {
      const key = `${p[0].toFixed(5)},${p[1].toFixed(5)}`;
      let id = index.get(key);
      if (id === undefined) {
        id = this.points.length;
        index.set(key, id);
        this.points.push(p);
        this.edges.push([]);
      }
      return id;
    };
    const ends = [];
    this.main = [];   // whether a node lies on an intermediate-resolution line
    for (const line of lines) {
      const ids = line.points.map(node);
      for (const id of ids) if (!line.fallback) this.main[id] = true;
      for (let i = 0; i + 1 < ids.length; i++) this.link(ids[i], ids[i + 1], false, undefined, line.fallback ? FALLBACK_COST : 1);
      ends.push(ids[0], ids[ids.length - 1]);
    }
    // buckets of 0.5 degrees for the near-point searches
    this.buckets = new Map();
    this.points.forEach((p, id) => {
      const key = this.bucketKey(p);
      if (!this.buckets.has(key)) this.buckets.set(key, []);
      this.buckets.get(key).push(id);
    });
    const lineEnds = [...new Set(ends)].filter((id) => this.edges[id].length === 1).sort((a, b) => a - b);
    for (const id of lineEnds) {
      const p = this.points[id];
      const next = this.edges[id][0].to;
      for (const q of this.near(p, SNAP_KM)) {
        if (q !== id && q !== next) this.link(id, q, false);
      }
    }
    // Breaks in the data (at reservoirs, mostly) are bridged by jumps that
    // start or end at a line end, found while tracing.
    this.isEnd = new Uint8Array(this.points.length);
    this.endBuckets = new Map();
    for (const id of lineEnds) {
      this.isEnd[id] = 1;
      const key = this.bucketKey(this.points[id]);
      if (!this.endBuckets.has(key)) this.endBuckets.set(key, []);
      this.endBuckets.get(key).push(id);
    }
  }

  bucketKey(p) { return `${Math.floor(p[0] * 2)},${Math.floor(p[1] * 2)}`; }

  near(p, radiusKm, buckets = this.buckets) {
    const out = [];
    const rx = Math.ceil(radiusKm / (55.66 * Math.cos(Math.min(80, Math.abs(p[1]) + 1) * (Math.PI / 180)))) + 1;
    const ry = Math.ceil(radiusKm / 55.28) + 1;
    const bx = Math.floor(p[0] * 2), by = Math.floor(p[1] * 2);
    for (let i = bx - rx; i <= bx + rx; i++) {
      for (let j = by - ry; j <= by + ry; j++) {
        for (const id of buckets.get(`${i},${j}`) ?? []) {
          if (km(p, this.points[id]) <= radiusKm) out.push(id);
        }
      }
    }
    return out.sort((a, b) => a - b);
  }

  link(a, b, jump, d = km(this.points[a], this.points[b]), factor = 1) {
    const cost = (jump ? d * JUMP_COST : d) * factor;
    this.edges[a].push({ to: b, cost, jump });
    this.edges[b].push({ to: a, cost, jump });
  }

  // The cheapest way from waypoint a to waypoint b that stays in a corridor
  // around the straight line between them. Returns its points, each marked
  // when the step to the next one jumps, or throws naming the leg that could
  // not be traced.
  trace(name, a, b) {
    const legKm = km(a, b);
    const corridor = Math.max(30, 0.35 * legKm);
    const inCorridor = (id) => kmToSegment(this.points[id], a, b) <= corridor;
    const snap = (p) => {
      let best = -1, bestD = Infinity;
      for (const id of this.near(p, 30)) {
        const d = km(p, this.points[id]) + (this.main[id] ? 0 : 30);
        if (d < bestD) { best = id; bestD = d; }
      }
      if (best < 0) throw new Error(`${name}: no river line within 30 km of [${p}]`);
      return best;
    };
    const from = snap(a), to = snap(b);
    const dist = new Map([[from, 0]]);
    const prev = new Map();
    const heap = new MinHeap();
    heap.push(0, from);
    while (heap.size) {
      const [d, u] = heap.pop();
      if (d > dist.get(u)) continue;
      if (u === to) break;
      // a jump starts or ends at a line end
      const jumps = this.near(this.points[u], JUMP_KM, this.isEnd[u] ? this.buckets : this.endBuckets)
        .filter((q) => q !== u && inCorridor(q))
        .map((q) => ({ to: q, cost: km(this.points[u], this.points[q]) * JUMP_COST, jump: true }));
      for (const e of [...this.edges[u], ...jumps]) {
        if (!inCorridor(e.to)) continue;
        const nd = d + e.cost;
        if (nd < (dist.get(e.to) ?? Infinity)) {
          dist.set(e.to, nd);
          prev.set(e.to, { from: u, jump: e.jump });
          heap.push(nd, e.to);
        }
      }
    }
    if (!dist.has(to)) throw new Error(`${name}: no way through the river data from [${a}] to [${b}]`);
    const ids = [to];
    const entering = [false];
    for (let v = to; v !== from;) {
      const p = prev.get(v);
      entering[entering.length - 1] = p.jump;
      ids.push(p.from);
      entering.push(false);
      v = p.from;
    }
    ids.reverse();
    entering.reverse();
    // entering[i] now tells whether the step from ids[i - 1] to ids[i] jumps
    return ids.map((id, i) => ({ point: this.points[id], jumpToNext: i + 1 < ids.length && entering[i + 1] }));
  }

  // The whole river from its waypoints: a list of legs [{ points, jump }].
  river(name, via) {
    const pieces = [];
    for (let i = 0; i + 1 < via.length; i++) {
      const steps = this.trace(name, via[i], via[i + 1]);
      let current = { points: [steps[0].point], jump: false };
      for (let k = 0; k + 1 < steps.length; k++) {
        const jump = steps[k].jumpToNext;
        if (jump !== current.jump) {
          pieces.push(current);
          current = { points: [steps[k].point], jump };
        }
        current.points.push(steps[k + 1].point);
      }
      pieces.push(current);
    }
    return pieces;
  }
}
