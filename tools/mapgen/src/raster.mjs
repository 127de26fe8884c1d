// Pixel-grid helpers shared by the map generator: even-odd polygon fill by
// pixel centres, connected components and thick polylines.

// rings: arrays of [x, y] points (closed implicitly). Calls set(x, y) for each
// pixel whose centre lies inside under the even-odd rule. Crossings are
// computed from the edge's endpoints in a fixed order, so an edge shared by two
// polygons crosses each row at exactly the same x for both of them and the two
// fills neither overlap nor leave a gap.
export function fillRings(rings, width, height, set) {
  const edges = [];
  for (const ring of rings) {
    const n = ring.length;
    for (let i = 0; i < n; i++) {
      let a = ring[i];
      let b = ring[(i + 1) % n];
      if (a[1] === b[1]) continue;
      if (a[1] > b[1] || (a[1] === b[1] && a[0] > b[0])) [a, b] = [b, a];
      edges.push([a[0], a[1], b[0], b[1]]);
    }
  }
  if (edges.length === 0) return;
  let minY = Infinity, maxY = -Infinity;
  for (const e of edges) {
    if (e[1] < minY) minY = e[1];
    if (e[3] > maxY) maxY = e[3];
  }
  const y0 = Math.max(0, Math.floor(minY));
  const y1 = Math.min(height - 1, Math.ceil(maxY));
  const xs = [];
  for (let y = y0; y <= y1; y++) {
    const yc = y + 0.5;
    xs.length = 0;
    for (const [ax, ay, bx, by] of edges) {
      if (ay <= yc && yc < by) xs.push(ax + ((yc - ay) * (bx - ax)) / (by - ay));
    }
    xs.sort((p, q) => p - q);
    for (let k = 0; k + 1 < xs.length; k += 2) {
      // pixel x is inside when xs[k] <= x + 0.5 < xs[k + 1]
      const from = Math.max(0, Math.ceil(xs[k] - 0.5));
      const to = Math.min(width - 1, Math.ceil(xs[k + 1] - 0.5) - 1);
      for (let x = from; x <= to; x++) set(x, y);
    }
  }
}

// Labels the connected components of the pixels for which inside(i) is true.
// Returns { label: Int32Array (-1 outside), sizes: [] }. Components are
// numbered in scan order, so the result depends only on the input.
export function components(width, height, inside, eight = false) {
  const label = new Int32Array(width * height).fill(-1);
  const sizes = [];
  const stack = [];
  const dirs = eight
    ? [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]]
    : [[1, 0], [-1, 0], [0, 1], [0, -1]];
  for (let start = 0; start < width * height; start++) {
    if (label[start] !== -1 || !inside(start)) continue;
    const id = sizes.length;
    let size = 0;
    label[start] = id;
    stack.push(start);
    while (stack.length) {
      const p = stack.pop();
      size++;
      const px = p % width, py = (p - px) / width;
      for (const [dx, dy] of dirs) {
        const qx = px + dx, qy = py + dy;
        if (qx < 0 || qy < 0 || qx >= width || qy >= height) continue;
        const q = qy * width + qx;
        if (label[q] === -1 && inside(q)) {
          label[q] = id;
          stack.push(q);
        }
      }
    }
    sizes.push(size);
  }
  return { label, sizes };
}

// Calls set(x, y) for every pixel whose centre lies within radius of the
// polyline given by its points [[x, y], ...].
export function strokePolyline(points, radius, width, height, set) {
  const r2 = radius * radius;
  for (let i = 0; i + 1 < points.length || (i === 0 && points.length === 1); i++) {
    const [ax, ay] = points[i];
    const [bx, by] = points[Math.min(i + 1, points.length - 1)];
    const x0 = Math.max(0, Math.floor(Math.min(ax, bx) - radius - 1));
    const x1 = Math.min(width - 1, Math.ceil(Math.max(ax, bx) + radius + 1));
    const y0 = Math.max(0, Math.floor(Math.min(ay, by) - radius - 1));
    const y1 = Math.min(height - 1, Math.ceil(Math.max(ay, by) + radius + 1));
    const dx = bx - ax, dy = by - ay;
    const len2 = dx * dx + dy * dy;
    for (let y = y0; y <= y1; y++) {
      for (let x = x0; x <= x1; x++) {
        const cx = x + 0.5, cy = y + 0.5;
        let t = len2 > 0 ? ((cx - ax) * dx + (cy - ay) * dy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const ex = ax + t * dx - cx, ey = ay + t * dy - cy;
        if (ex * ex + ey * ey <= r2) set(x, y);
      }
    }
  }
}
