// Names for the lakes drawn on the map. Each lake is found by a point on its
// water, [longitude, latitude]; every lake large enough to draw must be named
// here, or the generator stops and says where the unnamed one is.
export const LAKES = [
  { name: 'Lake Superior', at: [-87.5, 47.7] },
  { name: 'Lake Michigan', at: [-87.0, 43.5] },
  { name: 'Lake Huron', at: [-82.4, 44.6] },
  { name: 'Lake Erie', at: [-81.2, 42.2] },
  { name: 'Lake Ontario', at: [-77.9, 43.6] },
  { name: 'Great Salt Lake', at: [-112.5, 41.1] },
  { name: 'Lake Okeechobee', at: [-80.8, 26.95] },
  { name: 'Lake Champlain', at: [-73.33, 44.5] },
  { name: 'Lake of the Woods', at: [-94.70, 49.27] },
  { name: 'Rainy Lake', at: [-92.98, 48.62] },
  { name: 'Red Lake', at: [-94.95, 48.03] },
];

// The Great Lakes shoreline data joins Superior, Michigan and Huron into one
// body of water. These cuts divide it: across the Straits of Mackinac, and
// across the St. Marys River at its rapids, so that the river below the rapids
// goes to Lake Huron. Each cut is a line from [lon, lat] to [lon, lat].
export const LAKE_CUTS = [
  [[-84.78, 45.70], [-84.70, 45.95]],
  [[-84.45, 46.47], [-84.25, 46.55]],
];
