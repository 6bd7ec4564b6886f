// Comparing two RGBA pictures of the same size, with the tolerance the web test states.

// A pixel "differs" when any channel is off by more than `channel`; the pictures match when at
// most `share` of the pixels differ. The browser draws with the same code as the native
// headless runner, but its frames run on the page's clock, so moving things (islands, the
// bobbing plane) stand a few pixels apart: that is what the share allows.
export const Tolerance = {
  channel: 24,
  share: 0.03,
  describe() {
    return `at most ${(this.share * 100).toFixed(1)}% of the pixels off by more than ${this.channel} in a channel`;
  },
};

// Compares the whole pictures, or only `region` ({x, y, width, height}) of both.
export function compare(a, b, region = null) {
  if (a.width !== b.width || a.height !== b.height) {
    return {
      within: () => false,
      describe: () => `sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`,
    };
  }
  const area = region || { x: 0, y: 0, width: a.width, height: a.height };
  let differing = 0;
  let total = 0;
  for (let y = area.y; y < area.y + area.height; y++) {
    for (let x = area.x; x < area.x + area.width; x++) {
      const i = (y * a.width + x) * 4;
      let worst = 0;
      for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.data[i + c] - b.data[i + c]));
      total += worst;
      if (worst > Tolerance.channel) differing++;
    }
  }
  const pixels = area.width * area.height;
  return {
    share: differing / pixels,
    meanDifference: total / pixels,
    within(tolerance) {
      return this.share <= tolerance.share;
    },
    describe() {
      return `${(this.share * 100).toFixed(2)}% of the pixels differ (mean difference ${this.meanDifference.toFixed(2)})`;
    },
  };
}
