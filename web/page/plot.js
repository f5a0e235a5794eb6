// The plot of the main window, pixel for pixel as kreiswellen-cli --png draws
// it: the white plot with its black frame of pen width 3, and the polyline
// through the 639 rows the core gives, each line without its end pixel and
// its minor offsets rounded with exact halves down, clipped to the picture.
// The picture is 642 x 402 pixels, its origin at the window's (79, 119).
//
//   drawPlot(imageData, rows)  -> imageData as the PNG of the same curve
//   drawArrangementPlot(imageData, x, amplitude, intensity, graphHeight, false)
//     -> imageData as the PNG of kreiswellen-cli --anordnung

export const kImageLeft = 79;
export const kImageTop = 119;
export const kImageWidth = 642;
export const kImageHeight = 402;
const kPlotLeft = 80;
const kPlotTop = 120;
const kPlotRight = 720;
const kPlotBottom = 520;

function fill(image, left, top, right, bottom, value) {
  left = Math.max(left - kImageLeft, 0);
  top = Math.max(top - kImageTop, 0);
  right = Math.min(right - kImageLeft, image.width);
  bottom = Math.min(bottom - kImageTop, image.height);
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = 4 * (y * image.width + x);
      image.data[i] = image.data[i + 1] = image.data[i + 2] = value;
      image.data[i + 3] = 255;
    }
  }
}

// Brush white, pen 3: the rectangle (80, 120)-(720, 520).
function drawFrame(image) {
  fill(image, kPlotLeft, kPlotTop, kPlotRight, kPlotBottom, 255);
  const band = (x0, y0, x1, y1) => fill(image, x0 - 1, y0 - 1, x1 + 2, y1 + 2, 0);
  band(kPlotLeft, kPlotTop, kPlotRight - 1, kPlotTop);
  band(kPlotLeft, kPlotBottom - 1, kPlotRight - 1, kPlotBottom - 1);
  band(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom - 1);
  band(kPlotRight - 1, kPlotTop, kPlotRight - 1, kPlotBottom - 1);
}

// Floor and ceiling of a / b for b > 0, in BigInt: a row far beyond the plot
// makes products beyond 2^53.
const floorDiv = (a, b) => (a % b !== 0n && a < 0n ? a / b - 1n : a / b);
const ceilDiv = (a, b) => (a % b !== 0n && a > 0n ? a / b + 1n : a / b);
const max = (a, b) => (a > b ? a : b);
const min = (a, b) => (a < b ? a : b);

// The line from (x0, y0) to (x1, y1) in window coordinates, its end left out.
function lineTo(image, x0, y0, x1, y1) {
  const dx = BigInt(x1 - x0);
  const dy = BigInt(y1 - y0);
  if (dx === 0n && dy === 0n) return;
  const xMajor = (dx < 0n ? -dx : dx) >= (dy < 0n ? -dy : dy);
  const majorStart = BigInt(xMajor ? x0 - kImageLeft : y0 - kImageTop);
  const minorStart = BigInt(xMajor ? y0 - kImageTop : x0 - kImageLeft);
  const majorDelta = xMajor ? dx : dy;
  const majorStep = majorDelta < 0n ? -1n : 1n;
  const majorSize = BigInt(xMajor ? image.width : image.height);
  const minorSize = BigInt(xMajor ? image.height : image.width);
  const slope = xMajor ? dy : dx;
  const length = majorDelta * majorStep;
  const at = (t) => ceilDiv(2n * t * slope - length, 2n * length);

  let first = 0n;
  let last = length - 1n;
  if (majorStep > 0n) {
    first = max(first, -majorStart);
    last = min(last, majorSize - 1n - majorStart);
  } else {
    first = max(first, majorStart - (majorSize - 1n));
    last = min(last, majorStart);
  }
  const low = -minorStart;
  const high = minorSize - 1n - minorStart;
  if (slope === 0n) {
    if (low > 0n || high < 0n) last = first - 1n;
  } else if (slope > 0n) {
    first = max(first, floorDiv((2n * low - 1n) * length, 2n * slope) + 1n);
    last = min(last, floorDiv((2n * high + 1n) * length, 2n * slope));
  } else {
    first = max(first, ceilDiv(-(2n * high + 1n) * length, -2n * slope));
    last = min(last, ceilDiv((1n - 2n * low) * length, -2n * slope) - 1n);
  }
  if (first > last) return;

  // Within the picture every quantity below is small: plain numbers.
  const twiceLength = 2n * length;
  let minor = at(first);
  let rest = minor * twiceLength - (2n * first * slope - length);
  let major = Number(majorStart + majorStep * first);
  const step = Number(majorStep);
  const twice = Number(twiceLength);
  const twiceSlope = Number(2n * slope);
  let restNumber = Number(rest);
  let minorNumber = Number(minor);
  const minorBase = Number(minorStart);
  for (let t = first; t <= last; t++) {
    const px = xMajor ? major : minorBase + minorNumber;
    const py = xMajor ? minorBase + minorNumber : major;
    const i = 4 * (py * image.width + px);
    image.data[i] = image.data[i + 1] = image.data[i + 2] = 0;
    image.data[i + 3] = 255;
    major += step;
    restNumber -= twiceSlope;
    if (restNumber < 0) {
      minorNumber++;
      restNumber += twice;
    } else if (restNumber >= twice) {
      minorNumber--;
      restNumber -= twice;
    }
  }
}

export function drawPlot(image, rows) {
  drawFrame(image);
  let x = kPlotLeft;
  let y = kPlotTop;
  rows.forEach((row, k) => {
    lineTo(image, x, y, kPlotLeft + k, row);
    x = kPlotLeft + k;
    y = row;
  });
}

// Rounds to the nearest whole number, ties to even, as nearbyint does.
function nearestEven(v) {
  const floor = Math.floor(v);
  const rest = v - floor;
  if (rest !== 0.5) return Math.round(v);
  return floor % 2 === 0 ? floor : floor + 1;
}

// The plot of an arrangement of slits, as kreiswellen-cli --anordnung --png
// draws it: the frame, the axis dashed where it lies between two points, and
// the polyline through the P points spread over the plot's 640 columns, each
// at trunc(398 * share) above the bottom (share: amplitude / graph height, or
// the relative intensity).
export function drawArrangementPlot(image, x, amplitude, intensity, graphHeight, showIntensity) {
  drawFrame(image);
  const count = amplitude.length;
  const columnOf = (i) => kPlotLeft + nearestEven((i * (kPlotRight - kPlotLeft - 1)) / (count - 1));
  for (let i = 0; i + 1 < count; i++) {
    const left = x[i];
    const right = x[i + 1];
    if (!(left <= 0 && 0 <= right) || left === right) continue;
    const share = -left / (right - left);
    const column = nearestEven(columnOf(i) + share * (columnOf(i + 1) - columnOf(i)));
    for (let row = kPlotTop + 2; row < kPlotBottom - 2; row += 2) lineTo(image, column, row, column, row + 1);
    break;
  }
  let previous = null;
  for (let i = 0; i < count; i++) {
    const share = showIntensity ? intensity[i] : amplitude[i] / graphHeight;
    const point = [columnOf(i), kPlotBottom - Math.trunc(398 * share)];
    if (previous) lineTo(image, previous[0], previous[1], point[0], point[1]);
    previous = point;
  }
}
