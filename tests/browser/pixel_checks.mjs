// Checks of a screenshot: a pixel's colour, and ink (pixels that differ from
// the background) inside a region. Each returns a failure text or null.
function rgb(hex) {
  const n = parseInt(hex.replace('#', ''), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

const distance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

export function colourAt(image, [x, y], hex, tolerance = 6) {
  const seen = image.at(x, y);
  return distance(seen, rgb(hex)) <= tolerance ? null : `pixel (${x}, ${y}) is rgb(${seen}), expected ${hex}`;
}

export function inkIn(image, [x, y, w, h], backgroundHex, atLeast) {
  const background = rgb(backgroundHex);
  let ink = 0;
  for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) if (distance(image.at(i, j), background) > 60) ink++;
  return ink >= atLeast ? null : `region (${x}, ${y}, ${w}, ${h}) has ${ink} ink pixels, expected ${atLeast} or more`;
}

// How many pixels of the whole image are within `tolerance` of the colour.
export function countColour(image, hex, tolerance = 6) {
  const wanted = rgb(hex);
  let count = 0;
  for (let y = 0; y < image.height; y++) for (let x = 0; x < image.width; x++)
    if (distance(image.at(x, y), wanted) <= tolerance) count++;
  return count;
}

// At least `atLeast` pixels inside the region within `tolerance` of the colour.
export function colourIn(image, [x, y, w, h], hex, atLeast, tolerance = 24) {
  const wanted = rgb(hex);
  let count = 0;
  for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) if (distance(image.at(i, j), wanted) <= tolerance) count++;
  return count >= atLeast ? null : `region (${x}, ${y}, ${w}, ${h}) has ${count} pixels of ${hex}, expected ${atLeast} or more`;
}
