"""Pixels of screenshots and of the program's picture assets, in plain Python.

Pictures are read through ImageMagick's convert into raw bytes, so no imaging library is needed.
"""

import subprocess

TOLERANCE = 24  # per channel: enough for anti-aliased edges, far below any sprite against the map


class Image:
    def __init__(self, width, height, data, channels=3):
        self.width = width
        self.height = height
        self.data = data
        self.channels = channels

    @staticmethod
    def from_ppm(blob):
        # P6 header: magic, width, height, maximum, each separated by white space.
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, bytes(blob[pos + 1:pos + 1 + width * height * 3]))

    @staticmethod
    def load(path, alpha=False):
        """A picture file as RGB, or RGBA with alpha=True."""
        size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], check=True,
                              capture_output=True).stdout.split()
        fmt = "rgba:-" if alpha else "rgb:-"
        data = subprocess.run(["convert", path + "[0]", "-depth", "8", fmt], check=True,
                              capture_output=True).stdout
        return Image(int(size[0]), int(size[1]), data, 4 if alpha else 3)

    def pixel(self, x, y):
        i = (y * self.width + x) * self.channels
        return tuple(self.data[i:i + self.channels])

    def crop(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            i = (y * self.width + left) * self.channels
            rows.append(self.data[i:i + width * self.channels])
        return Image(width, height, b"".join(rows), self.channels)

    def save(self, path):
        if self.channels != 3:
            raise ValueError("only RGB images are saved")
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run(["convert", "ppm:-", path], input=header + self.data, check=True)


def close(a, b, tolerance=TOLERANCE):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance \
        and abs(a[2] - b[2]) <= tolerance


def differing_pixels(a, b, region=None, tolerance=TOLERANCE):
    """(x, y) of every pixel where two equal-sized RGB images differ, within region (l, t, w, h)."""
    left, top, width, height = region or (0, 0, a.width, a.height)
    left, top = max(left, 0), max(top, 0)
    right, bottom = min(left + width, a.width), min(top + height, a.height)
    found = []
    for y in range(top, bottom):
        i = (y * a.width + left) * 3
        j = (y * a.width + right) * 3
        if a.data[i:j] == b.data[i:j]:
            continue
        for x in range(left, right):
            k = (y * a.width + x) * 3
            if max(abs(a.data[k] - b.data[k]), abs(a.data[k + 1] - b.data[k + 1]),
                   abs(a.data[k + 2] - b.data[k + 2])) > tolerance:
                found.append((x, y))
    return found


def bounding_box(points):
    """left, top, right, bottom (inclusive) of a set of points, or None."""
    if not points:
        return None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def outside(points, boxes):
    """The points that lie in none of the boxes (left, top, width, height)."""
    return [p for p in points
            if not any(l <= p[0] < l + w and t <= p[1] < t + h for l, t, w, h in boxes)]


def sprite_match(shot, sprite, left, top, hidden_by=()):
    """Share of the sprite's opaque pixels that the screenshot shows in the sprite's colours.

    The sprite is taken at whole-pixel position (left, top) of the shot; pixels covered by one of
    hidden_by (sprite, left, top), sprites stacked above it, are not counted.
    """
    def covered(x, y):
        for other, ol, ot in hidden_by:
            u, v = x - ol, y - ot
            if 0 <= u < other.width and 0 <= v < other.height and other.pixel(u, v)[3] >= 128:
                return True
        return False

    counted = matching = 0
    for v in range(sprite.height):
        for u in range(sprite.width):
            r, g, b, a = sprite.pixel(u, v)
            if a < 250:
                continue
            x, y = left + u, top + v
            if not (0 <= x < shot.width and 0 <= y < shot.height) or covered(x, y):
                continue
            counted += 1
            if close(shot.pixel(x, y), (r, g, b)):
                matching += 1
    return matching / counted if counted else 0.0


def colour_pixels(shot, colour, region, tolerance=TOLERANCE):
    left, top, width, height = region
    found = []
    for y in range(max(top, 0), min(top + height, shot.height)):
        for x in range(max(left, 0), min(left + width, shot.width)):
            if close(shot.pixel(x, y), colour, tolerance):
                found.append((x, y))
    return found
