#!/usr/bin/env python3
"""Writes panel.msi, the pattern file that the README's picture of the cuts is drawn from: a made-up
panel antenna, not a measurement. Both cuts are cos^q beams (65 degrees wide at 3 dB in the
horizontal cut, 12 degrees in the vertical one, tilted 2 degrees down) over a back level 25 dB
below the peak, sampled every degree in Planet's MSI layout.

    python3 docs/make_pattern.py > docs/panel.msi
"""

import math


def attenuation(width, tilt, angle):
    """dB below the peak of a cos^q beam `width` degrees wide at 3 dB, `tilt` degrees off 0."""
    q = math.log(0.5) / math.log(math.cos(math.radians(width / 2)))
    c = math.cos(math.radians(angle - tilt))
    down = -10 * q * math.log10(c) if c > 0 else math.inf
    return min(down, 25.0) + 0.0  # no "-0.00" at the peak


def main():
    lines = ["NAME Example panel 65/12", "MAKE beamcalc documentation", "FREQUENCY 1850",
             "H_WIDTH 65", "V_WIDTH 12", "FRONT_TO_BACK 25", "GAIN 16.3 dBi", "TILT ELECTRICAL",
             "POLARIZATION V", "COMMENT made by docs/make_pattern.py", "HORIZONTAL 360"]
    lines += [f"{a} {attenuation(65, 0, a):.2f}" for a in range(360)]
    lines.append("VERTICAL 360")
    # The file's vertical angles grow downwards: a tilt down is a peak at a positive angle.
    lines += [f"{a} {attenuation(12, 2, a if a < 180 else a - 360):.2f}" for a in range(360)]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
