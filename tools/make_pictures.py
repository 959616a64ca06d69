#!/usr/bin/python3
# Debian packages: python3-pil fonts-noto-cjk fonts-urw-base35 fonts-liberation2
"""Draw every picture Quillora shows, plus its application icon.

Usage: make_pictures.py OUTDIR

Writes OUTDIR/pictures/... (the 188 screen pictures and pictures.qrc) and
OUTDIR/icon/... (the three icon images and icon.qrc, and the two colour
icons as PNG for the desktop).  The program embeds the pictures and the
three icon images as Qt resources; the committed copies under assets/ are
the output of this script run with OUTDIR = assets.

The output is byte-for-byte reproducible with the same fonts and Pillow:
nothing random, no time stamps, fixed palettes, fixed JPEG settings.
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

# --------------------------------------------------------------------------
# Fonts

NOTO_SERIF_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
URW = "/usr/share/fonts/opentype/urw-base35/"
SERIF_BOLD_ITALIC = URW + "P052-BoldItalic.otf"
INITIAL_ITALIC = URW + "C059-BdIta.otf"
SCRIPT = URW + "Z003-MediumItalic.otf"
TYPEWRITER = URW + "NimbusMonoPS-Bold.otf"
SANS_BOLD = URW + "NimbusSans-Bold.otf"
SANS_BOLD_ITALIC = URW + "NimbusSans-BoldItalic.otf"
# The face the program's own labels use (fonts-liberation2).
UI_SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"

# Glyphs are drawn this large and then reduced, so every picture gets exact
# coverage values to threshold or quantise, whatever its final size.
EM = 512

_font_cache = {}


def font(path, size, index=0):
    key = (path, size, index)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size, index=index)
    return _font_cache[key]


def cjk_font():
    # The .ttc holds one face per region; the Japanese forms of the kana are
    # what learners will meet in print.
    for index in range(8):
        f = font(NOTO_SERIF_CJK_BOLD, EM, index)
        if f.getname()[0] == "Noto Serif CJK JP":
            return f
    raise SystemExit("Noto Serif CJK JP not found in " + NOTO_SERIF_CJK_BOLD)


# --------------------------------------------------------------------------
# The kana: reading, hiragana, katakana, hiragana size, katakana size.

KANA = [
    ("a", "あ", "ア", (28, 35), (28, 32)),
    ("i", "い", "イ", (28, 35), (26, 32)),
    ("u", "う", "ウ", (28, 35), (26, 30)),
    ("e", "え", "エ", (28, 35), (31, 28)),
    ("o", "お", "オ", (28, 35), (31, 31)),
    ("ka", "か", "カ", (28, 35), (29, 33)),
    ("ki", "き", "キ", (25, 35), (32, 33)),
    ("ku", "く", "ク", (24, 31), (27, 30)),
    ("ke", "け", "ケ", (27, 29), (28, 31)),
    ("ko", "こ", "コ", (25, 32), (29, 27)),
    ("sa", "さ", "サ", (25, 31), (29, 31)),
    ("si", "し", "シ", (29, 30), (27, 25)),
    ("su", "す", "ス", (28, 31), (27, 27)),
    ("se", "せ", "セ", (28, 30), (28, 30)),
    ("so", "そ", "ソ", (25, 29), (24, 28)),
    ("ta", "た", "タ", (29, 30), (26, 29)),
    ("ti", "ち", "チ", (26, 32), (29, 32)),
    ("tu", "つ", "ツ", (29, 29), (29, 29)),
    ("te", "て", "テ", (28, 29), (30, 29)),
    ("to", "と", "ト", (27, 32), (24, 31)),
    ("na", "な", "ナ", (32, 31), (28, 28)),
    ("ni", "に", "ニ", (28, 27), (30, 24)),
    ("nu", "ぬ", "ヌ", (33, 27), (25, 30)),
    ("ne", "ね", "ネ", (33, 29), (25, 31)),
    ("no", "の", "ノ", (31, 30), (27, 30)),
    ("ha", "は", "ハ", (32, 28), (28, 25)),
    ("hi", "ひ", "ヒ", (29, 28), (24, 28)),
    ("hu", "ふ", "フ", (31, 31), (24, 25)),
    ("he", "へ", "ヘ", (35, 27), (29, 24)),
    ("ho", "ほ", "ホ", (31, 30), (29, 30)),
    ("ma", "ま", "マ", (30, 32), (27, 26)),
    ("mi", "み", "ミ", (31, 31), (25, 28)),
    ("mu", "む", "ム", (31, 31), (29, 28)),
    ("me", "め", "メ", (30, 27), (27, 30)),
    ("mo", "も", "モ", (24, 33), (28, 27)),
    ("ya", "や", "ヤ", (33, 30), (29, 28)),
    ("yu", "ゆ", "ユ", (34, 32), (30, 26)),
    ("yo", "よ", "ヨ", (30, 34), (26, 28)),
    ("ra", "ら", "ラ", (30, 32), (24, 28)),
    ("ri", "り", "リ", (24, 33), (24, 30)),
    ("ru", "る", "ル", (28, 31), (29, 29)),
    ("re", "れ", "レ", (30, 30), (26, 28)),
    ("ro", "ろ", "ロ", (28, 30), (27, 26)),
    ("wa", "わ", "ワ", (31, 33), (26, 28)),
    ("wo", "を", "ヲ", (29, 32), (25, 29)),
    ("n", "ん", "ン", (31, 34), (27, 26)),
    ("ga", "が", "ガ", (35, 35), (32, 29)),
    ("gi", "ぎ", "ギ", (33, 33), (30, 30)),
    ("gu", "ぐ", "グ", (32, 33), (30, 29)),
    ("ge", "げ", "ゲ", (34, 34), (29, 29)),
    ("go", "ご", "ゴ", (30, 34), (28, 26)),
    ("za", "ざ", "ザ", (29, 33), (30, 30)),
    ("zi", "じ", "ジ", (29, 34), (29, 29)),
    ("zu", "ず", "ズ", (30, 38), (27, 28)),
    ("ze", "ぜ", "ゼ", (31, 31), (28, 28)),
    ("zo", "ぞ", "ゾ", (31, 34), (30, 29)),
    ("da", "だ", "ダ", (33, 36), (30, 29)),
    ("di", "ぢ", "ヂ", (36, 34), (29, 29)),
    ("du", "づ", "ヅ", (34, 31), (30, 28)),
    ("de", "で", "デ", (33, 32), (30, 29)),
    ("do", "ど", "ド", (31, 34), (23, 29)),
    ("ba", "ば", "バ", (34, 33), (30, 26)),
    ("bi", "び", "ビ", (34, 33), (29, 27)),
    ("bu", "ぶ", "ブ", (31, 34), (28, 28)),
    ("be", "べ", "ベ", (33, 32), (32, 27)),
    ("bo", "ぼ", "ボ", (34, 34), (29, 30)),
    ("pa", "ぱ", "パ", (32, 32), (29, 23)),
    ("pi", "ぴ", "ピ", (35, 33), (27, 27)),
    ("pu", "ぷ", "プ", (36, 34), (30, 26)),
    ("pe", "ぺ", "ペ", (37, 28), (31, 25)),
    ("po", "ぽ", "ポ", (35, 34), (28, 27)),
]

HIRAGANA = {r: h for r, h, _, _, _ in KANA}
KATAKANA = {r: k for r, _, k, _, _ in KANA}

VOICED = set("がぎぐげござじずぜぞだぢづでどばびぶべぼ"
              "ガギグゲゴザジズゼゾダヂヅデドバビブベボ")
# A p-row kana is drawn from its b-row twin, with a clean ring where the
# dakuten stood, so that the two differ in nothing but that mark.
P_FROM_B = dict(zip("ぱぴぷぺぽパピプペポ", "ばびぶべぼバビブベボ"))

# The font's own voicing marks come out as hairlines at thirty pixels.  The
# p-row ring is drawn a pixel and a half thick with white all round it, and
# the dakuten are grown a little, so "ba" and "pa" never blur together.
RING_STROKE = 0.05      # in EM
RING_CLEARANCE = 0.03   # in EM
DAKUTEN_GROWTH = 5  # pixels at EM, odd (a MaxFilter size)


# --------------------------------------------------------------------------
# Coverage masks: 'L' images where 255 is full ink.

def text_mask(path, text, size=EM):
    """The ink of `text`, cropped to its exact bounding box."""
    return text_mask_and_baseline(path, text, size)[0]


def text_mask_and_baseline(path, text, size=EM):
    """Also how far the baseline lies below the top of the ink."""
    f = font(path, size)
    width = int(f.getlength(text)) + 2 * size
    im = Image.new("L", (width, 3 * size), 0)
    ImageDraw.Draw(im).text((size, 2 * size), text, font=f, fill=255, anchor="ls")
    box = im.getbbox()
    return im.crop(box), 2 * size - box[1]


def _components(mask, region):
    """4-connected inked areas that start inside `region` and never leave it."""
    w, h = mask.size
    px = mask.load()
    x0, y0, x1, y1 = region
    seen = set()
    found = []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if px[x, y] == 0 or (x, y) in seen:
                continue
            stack = [(x, y)]
            seen.add((x, y))
            points = []
            inside = True
            while stack:
                a, b = stack.pop()
                points.append((a, b))
                if not (x0 <= a < x1 and y0 <= b < y1):
                    inside = False
                for c, d in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
                    if 0 <= c < w and 0 <= d < h and px[c, d] and (c, d) not in seen:
                        seen.add((c, d))
                        stack.append((c, d))
            if inside:
                found.append(points)
    return found


_kana_cache = {}


def kana_mask(ch):
    """The ink of one kana at EM, its voicing marks strengthened."""
    if ch in _kana_cache:
        return _kana_cache[ch]
    source = P_FROM_B.get(ch, ch)
    f = cjk_font()
    im = Image.new("L", (2 * EM, 2 * EM), 0)
    ImageDraw.Draw(im).text((EM // 2, EM // 2), source, font=f, fill=255)
    m = im.crop(im.getbbox())
    if source in VOICED:
        w, h = m.size
        # The dakuten are the two highest separate strokes at the top right.
        marks = _components(m, (w * 2 // 5, 0, w, h * 3 // 5))
        marks.sort(key=lambda points: max(b for _, b in points))
        marks = marks[:2]
        if len(marks) != 2 or any(len(points) > EM * EM // 50 for points in marks):
            raise SystemExit("cannot find the dakuten of " + source)
        pad = EM // 6
        out = Image.new("L", (w + 2 * pad, h + 2 * pad), 0)
        out.paste(m, (pad, pad))
        opx = out.load()
        marks_only = Image.new("L", out.size, 0)
        mpx = marks_only.load()
        for points in marks:
            for a, b in points:
                mpx[a + pad, b + pad] = opx[a + pad, b + pad]
                opx[a + pad, b + pad] = 0
        if ch in P_FROM_B:
            xs = [a for points in marks for a, _ in points]
            ys = [b for points in marks for _, b in points]
            cx = (min(xs) + max(xs) + 1) / 2 + pad
            cy = (min(ys) + max(ys) + 1) / 2 + pad
            r = max(max(xs) - min(xs), max(ys) - min(ys)) / 2
            # Where the font's marks nearly touch the base, a round ring can
            # touch it: move it up and right until white shows all round.
            clear = RING_CLEARANCE * EM
            for _ in range(pad // 3):
                disk = Image.new("L", out.size, 0)
                ImageDraw.Draw(disk).ellipse(
                    [cx - r - clear, cy - r - clear, cx + r + clear, cy + r + clear], fill=255)
                if cy - r < 0 or cx + r > out.width:
                    raise SystemExit("no room for the ring of " + ch)
                if ImageChops.multiply(disk, out).getbbox() is None:
                    break
                cx += 3
                cy -= 3
            else:
                raise SystemExit("no room for the ring of " + ch)
            out = ImageChops.lighter(out, _ring(out.size, cx, cy, r, RING_STROKE * EM))
        else:
            marks_only = marks_only.filter(ImageFilter.MaxFilter(DAKUTEN_GROWTH))
            out = ImageChops.lighter(out, marks_only)
        m = out.crop(out.getbbox())
    _kana_cache[ch] = m
    return m


def _ring(size, cx, cy, r, stroke):
    big = 4
    im = Image.new("L", (size[0] * big, size[1] * big), 0)
    d = ImageDraw.Draw(im)
    d.ellipse([(cx - r) * big, (cy - r) * big, (cx + r) * big, (cy + r) * big], fill=255)
    ri = r - stroke
    d.ellipse([(cx - ri) * big, (cy - ri) * big, (cx + ri) * big, (cy + ri) * big], fill=0)
    return im.resize(size, Image.BOX)


def stamp(cov, mask, ox, oy, sx, sy):
    """Add `mask`, scaled by (sx, sy), with its top-left corner at (ox, oy)."""
    X0, Y0 = math.floor(ox), math.floor(oy)
    X1 = math.ceil(ox + mask.width * sx)
    Y1 = math.ceil(oy + mask.height * sy)
    pad = math.ceil(1 / min(sx, sy)) + 2
    padded = Image.new("L", (mask.width + 2 * pad, mask.height + 2 * pad), 0)
    padded.paste(mask, (pad, pad))
    box = ((X0 - ox) / sx + pad, (Y0 - oy) / sy + pad,
           (X1 - ox) / sx + pad, (Y1 - oy) / sy + pad)
    tile = padded.resize((X1 - X0, Y1 - Y0), Image.BOX, box=box)
    region = (X0, Y0, X1, Y1)
    cov.paste(ImageChops.lighter(cov.crop(region), tile), region[:2])


def fit_scale(mask, box_w, box_h, stretch=1.0):
    """Scale factors that fit `mask` into a box, keeping its shape within
    `stretch`: a glyph may be drawn up to that much taller or wider than the
    font has it, to fill a box of another shape better."""
    sx = box_w / mask.width
    sy = box_h / mask.height
    s = min(sx, sy)
    return min(sx, s * stretch), min(sy, s * stretch)


def stamp_centred(cov, mask, box, sx, sy):
    x0, y0, x1, y1 = box
    w, h = mask.width * sx, mask.height * sy
    stamp(cov, mask, (x0 + x1 - w) / 2, (y0 + y1 - h) / 2, sx, sy)


def stamp_fitted(cov, mask, box, stretch=1.0):
    x0, y0, x1, y1 = box
    sx, sy = fit_scale(mask, x1 - x0, y1 - y0, stretch)
    stamp_centred(cov, mask, box, sx, sy)


# --------------------------------------------------------------------------
# Colour reduction and writing

GREY_LEVELS = 32
GREY_PALETTE = [round(i * 255 / (GREY_LEVELS - 1)) for i in range(GREY_LEVELS)]


def indexed(values, size, palette):
    im = Image.frombytes("P", size, bytes(values))
    flat = []
    for c in palette:
        flat.extend(c)
    im.putpalette(flat)
    return im


def mono(cov):
    """Pure black on pure white: ink where the glyph covers half a pixel."""
    return indexed([0 if v >= 128 else 1 for v in cov.getdata()], cov.size,
                   [(0, 0, 0), (255, 255, 255)])


def grey(cov):
    """Black on white with smoothed edges, in a fixed ramp of greys."""
    n = GREY_LEVELS - 1
    return indexed([round((255 - v) * n / 255) for v in cov.getdata()], cov.size,
                   [(g, g, g) for g in GREY_PALETTE])


def ramp(cov, ground, ink, steps):
    """Two colours with `steps` blends between them (ground first)."""
    n = steps - 1
    pal = [tuple(round(g + (i - g) * k / n) for g, i in zip(ground, ink))
           for k in range(steps)]
    return indexed([round(v * n / 255) for v in cov.getdata()], cov.size, pal)


def reduce_colours(rgb, colours=64):
    return rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                        dither=Image.Dither.NONE)


class Writer:
    def __init__(self, outdir):
        self.outdir = outdir
        self.written = {}  # top folder -> paths below it

    def _path(self, rel, embedded=True):
        path = os.path.join(self.outdir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if embedded:
            top, below = rel.split("/", 1)
            self.written.setdefault(top, []).append(below)
        return path

    def gif(self, rel, im, size):
        if im.size != size:
            raise SystemExit("%s is %dx%d, not %dx%d" % ((rel,) + im.size + size))
        im.save(self._path(rel), format="GIF", optimize=False)

    def png(self, rel, im, size):
        # Not listed in the resource file: the program never shows these.
        if im.size != size:
            raise SystemExit("%s is %dx%d, not %dx%d" % ((rel,) + im.size + size))
        im.save(self._path(rel, embedded=False), format="PNG", optimize=False)

    def jpeg(self, rel, im, size, subsampling=0, quality=90):
        if im.size != size:
            raise SystemExit("%s is %dx%d, not %dx%d" % ((rel,) + im.size + size))
        im.convert("RGB").save(self._path(rel), format="JPEG", quality=quality,
                               subsampling=subsampling, optimize=True,
                               progressive=False)

    def qrc(self, top, prefix):
        lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">',
                 '<qresource prefix="%s">' % prefix]
        for below in sorted(self.written.get(top, [])):
            lines.append('    <file alias="%s">%s</file>' % (below, below))
        lines += ["</qresource>", "</RCC>", ""]
        path = os.path.join(self.outdir, top, top + ".qrc")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))


# --------------------------------------------------------------------------
# Kana pictures

# Each script's kana are set in one type size, in pixels to the em, as a
# printed kana table sets them: a glyph scaled on its own to fill its picture
# comes out with heavier or lighter strokes than its neighbours.  Only a kana
# too large for its picture at that size is set smaller, just enough to fit.
# At these sizes about a third of each script's kana are set smaller (by a
# sixth at most) and fill their pictures; the others keep at most four pixels
# on two opposite sides.  The hiragana pictures are the larger, and at 32
# pixels their p-row rings keep as much white inside as they had when each
# kana filled its own picture.
KANA_EM = {"hiragana": 32, "katakana": 30}
MARGIN = 1.0


def kana_cov(ch, size, em):
    w, h = size
    mask = kana_mask(ch)
    box = (MARGIN, MARGIN, w - MARGIN, h - MARGIN)
    fit, _ = fit_scale(mask, w - 2 * MARGIN, h - 2 * MARGIN)
    scale = min(em / EM, fit)
    cov = Image.new("L", size, 0)
    stamp_centred(cov, mask, box, scale, scale)
    return cov


def make_kana(out):
    for romaji, hira, kata, hsize, ksize in KANA:
        out.gif("pictures/hiragana/%s.gif" % romaji,
                mono(kana_cov(hira, hsize, KANA_EM["hiragana"])), hsize)
        pic = grey(kana_cov(kata, ksize, KANA_EM["katakana"]))
        used = len(pic.getcolors())
        if not 21 <= used <= 32:
            raise SystemExit("katakana %s uses %d colours" % (romaji, used))
        out.gif("pictures/katakana/%s.gif" % romaji, pic, ksize)


# --------------------------------------------------------------------------
# Tileset tables and the chart

VOWEL_ROW = ["a", "i", "u", "e", "o"]


def row(consonant):
    return [consonant + v for v in VOWEL_ROW]


ROW = {
    "vowels": VOWEL_ROW, "k": row("k"), "s": row("s"), "t": row("t"),
    "n": row("n"), "h": row("h"), "m": row("m"),
    "y": ["ya", None, "yu", None, "yo"], "r": row("r"),
    "w": ["wa", None, None, None, "wo"], "n alone": ["n", None, None, None, None],
    "g": row("g"), "z": row("z"), "d": row("d"), "b": row("b"), "p": row("p"),
}

TABLES = [
    # tileset, rows, hiragana size, katakana size
    (1, ["vowels", "k", "s"], (143, 101), (144, 96)),
    (2, ["t", "n", "h"], (162, 95), (138, 93)),
    (3, ["m", "y", "r", "w", "n alone"], (147, 170), (143, 143)),
    (4, ["g", "z", "d", "b", "p"], (175, 177), (152, 146)),
]
ALL_HIRAGANA = ["vowels", "k", "s", "t", "n", "h", "n alone", "m", "y", "r", "w",
                "g", "z", "d", "b", "p"]
ALL_KATAKANA = ["vowels", "k", "s", "t", "n", "h", "m", "y", "r", "w", "n alone",
                "g", "z", "d", "b", "p"]
ALL_SIZES = ((89, 273), (83, 269))


def cell_edges(total, count):
    return [round(i * total / count) for i in range(count + 1)]


def table_cov(script, rows, size, gap):
    """Kana in a grid of five columns; one glyph scale for the whole table,
    so the characters read as one run of text."""
    w, h = size
    xs = cell_edges(w, 5)
    ys = cell_edges(h, len(rows))
    cells = []
    for r, name in enumerate(rows):
        for c, romaji in enumerate(ROW[name]):
            if romaji:
                box = (xs[c] + gap, ys[r] + gap, xs[c + 1] - gap, ys[r + 1] - gap)
                cells.append((script[romaji], box))
    scale = min(min((x1 - x0) / kana_mask(ch).width, (y1 - y0) / kana_mask(ch).height)
                for ch, (x0, y0, x1, y1) in cells)
    cov = Image.new("L", size, 0)
    for ch, box in cells:
        stamp_centred(cov, kana_mask(ch), box, scale, scale)
    return cov


def make_tables(out):
    for n, rows, hsize, ksize in TABLES:
        out.gif("pictures/table_hiragana_%d.gif" % n,
                mono(table_cov(HIRAGANA, rows, hsize, 1.5)), hsize)
        out.gif("pictures/table_katakana_%d.gif" % n,
                grey(table_cov(KATAKANA, rows, ksize, 1.5)), ksize)
    hsize, ksize = ALL_SIZES
    # At seventeen pixels a hiragana needs its grey edges to stay readable.
    out.gif("pictures/table_hiragana_5.gif",
            grey(table_cov(HIRAGANA, ALL_HIRAGANA, hsize, 0.75)), hsize)
    out.gif("pictures/table_katakana_5.gif",
            grey(table_cov(KATAKANA, ALL_KATAKANA, ksize, 0.75)), ksize)


CHART_ROWS = ["vowels", "k", "s", "t", "n", "h", "m", "y", "r", "w", "n alone",
              "g", "z", "d", "b", "p"]
CHART_LETTERS = ["", "K", "S", "T", "N", "H", "M", "Y", "R", "W", "N",
                 "G", "Z", "D", "B", "P"]
PINK_TINT = (255, 241, 245)


def make_chart(out):
    size = (477, 665)
    col_edges = [0, 47] + [47 + 43 * i for i in range(1, 11)]
    row_edges = [0, 41] + [41 + 39 * i for i in range(1, 17)]
    col_edges[-1] = size[0] - 1
    row_edges[-1] = size[1] - 1
    img = Image.new("RGB", size, (255, 255, 255))

    def cell(r, c, inset=0):
        return (col_edges[c] + inset, row_edges[r] + inset,
                col_edges[c + 1] - inset, row_edges[r + 1] - inset)

    # Letters: one scale for all, set by the widest capital.
    letters = [(0, 1 + i, v) for i, v in enumerate("AIUEO")]
    letters += [(0, 6 + i, v) for i, v in enumerate("AIUEO")]
    letters += [(1 + r, 0, v) for r, v in enumerate(CHART_LETTERS) if v]
    cap = 22
    masks = {v: text_mask(SANS_BOLD, v, 128) for _, _, v in letters}
    letter_scale = cap / max(m.height for m in masks.values())
    ink = Image.new("L", size, 0)
    for r, c, v in letters:
        stamp_centred(ink, masks[v], cell(r, c), letter_scale, letter_scale)

    kana = []
    draw = ImageDraw.Draw(img)
    for r, name in enumerate(CHART_ROWS):
        for c, romaji in enumerate(ROW[name]):
            if romaji:
                for script, first in ((HIRAGANA, 1), (KATAKANA, 6)):
                    box = cell(1 + r, first + c, 3)
                    draw.rectangle([box[0], box[1], box[2] - 1, box[3] - 1], fill=PINK_TINT)
                    kana.append((script[romaji], cell(1 + r, first + c, 5)))
    scale = min(min((x1 - x0) / kana_mask(ch).width, (y1 - y0) / kana_mask(ch).height)
                for ch, (x0, y0, x1, y1) in kana)
    for ch, box in kana:
        stamp_centred(ink, kana_mask(ch), box, scale, scale)
    img.paste((0, 0, 0), (0, 0) + size, ink)

    # Thin dashed rules: three pixels on, two off.
    for x in col_edges:
        for y in range(size[1]):
            if y % 5 < 3:
                img.putpixel((x, y), (0, 0, 0))
    for y in row_edges:
        for x in range(size[0]):
            if x % 5 < 3:
                img.putpixel((x, y), (0, 0, 0))
    out.jpeg("pictures/kana_chart.jpg", img, size, subsampling=2)


# --------------------------------------------------------------------------
# Other pictures

SS = 8  # supersampling of drawn pictures


def supersampled(size, ground):
    return Image.new("RGB", (size[0] * SS, size[1] * SS), ground)


def reduce(img, size):
    return img.resize(size, Image.BOX)


def paint(img, cov, colour):
    img.paste(colour, (0, 0) + img.size, cov)


def text_cov(size, path, text, box, stretch=1.0):
    cov = Image.new("L", size, 0)
    stamp_fitted(cov, text_mask(path, text, 256), box, stretch)
    return cov


def glowing_text(size, ground, path, text, box, ink, glow, radius):
    """Letters with a soft halo of `glow` around them."""
    cov = text_cov(size, path, text, box)
    halo = cov.filter(ImageFilter.MaxFilter(3)).filter(ImageFilter.GaussianBlur(radius))
    halo = halo.point(lambda v: min(255, v * 2))
    img = Image.new("RGB", size, ground)
    paint(img, halo, glow)
    paint(img, cov, ink)
    return img


def make_blank_tile(out):
    size = (34, 34)
    cov = text_cov(size, SANS_BOLD, "?", (7, 4, 27, 30))
    out.gif("pictures/blank.gif", ramp(cov, (0, 0, 255), (255, 255, 0), 16), size)


LOGO_GROUND = (255, 255, 200)
LOGO_INITIAL = (0, 100, 0)
LOGO_ELLIPSE = (170, 210, 255)
LOGO_RIM = (0, 150, 0)
LOGO_WORD = (0, 0, 140)


def logo(size):
    """The product's initial, overlapped by "uill" on an ellipse, so the
    two read together as the start of the name."""
    w, h = size
    W, H = w * SS, h * SS
    img = supersampled(size, LOGO_GROUND)
    initial = Image.new("L", (W, H), 0)
    stamp_fitted(initial, text_mask(INITIAL_ITALIC, "Q"),
                 (0.04 * W, 0.03 * H, 0.62 * W, 0.97 * H), 1.1)
    paint(img, initial, LOGO_INITIAL)
    ell = (0.30 * W, 0.44 * H, 0.98 * W, 0.96 * H)
    d = ImageDraw.Draw(img)
    rim = max(SS, round(0.045 * H))
    d.ellipse(ell, fill=LOGO_RIM)
    d.ellipse((ell[0] + rim, ell[1] + rim, ell[2] - rim, ell[3] - rim), fill=LOGO_ELLIPSE)
    word = Image.new("L", (W, H), 0)
    ew, eh = ell[2] - ell[0], ell[3] - ell[1]
    stamp_fitted(word, text_mask(SERIF_BOLD_ITALIC, "uill"),
                 (ell[0] + 0.17 * ew, ell[1] + 0.2 * eh, ell[2] - 0.15 * ew, ell[3] - 0.2 * eh), 1.15)
    paint(img, word, LOGO_WORD)
    return reduce_colours(reduce(img, size))


def make_logos(out):
    out.gif("pictures/logo_small.gif", logo((38, 28)), (38, 28))
    out.gif("pictures/logo_large.gif", logo((75, 56)), (75, 56))


WINDOW_GREY = (224, 224, 224)  # the menu window's background
MENU_PANEL = (128, 255, 255)   # the menu panels' light cyan


def make_banners(out):
    size = (236, 59)
    img = glowing_text(size, WINDOW_GREY, SCRIPT, "Quillora", (10, 5, 226, 54),
                       (0, 0, 128), (110, 150, 255), 2.5)
    out.jpeg("pictures/title_banner.jpg", img, size)
    size = (275, 59)
    img = glowing_text(size, (255, 255, 255), SERIF_BOLD_ITALIC, "Congratulations",
                       (8, 10, 267, 49), (0, 40, 220), (150, 200, 255), 2.5)
    out.jpeg("pictures/congratulations.jpg", img, size)
    size = (118, 39)
    img = glowing_text(size, (255, 255, 255), TYPEWRITER, "back to main",
                       (5, 9, 113, 30), (0, 0, 200), (140, 170, 255), 2.0)
    out.jpeg("pictures/back_to_main.jpg", img, size)


BUTTON_FACE = (0, 225, 225)
BUTTON_LIGHT = (180, 255, 255)
BUTTON_SHADOW = (0, 140, 140)
BUTTON_DARK = (0, 70, 70)
ELLIPSE_BLUE = (0, 0, 200)
WORD_YELLOW = (255, 255, 0)


MENU_WORDS = ("Kana", "Test", "Hiragana", "Katakana", "Chart")
MENU_ELLIPSE = (3, 3, 56, 26)
MENU_WORD_BOX = (6.5, 7, 52.5, 22)


def menu_button(word, hover, layout):
    size = (59, 29)
    w, h = size
    if hover:
        img = Image.new("RGB", size, MENU_PANEL)
    else:
        img = Image.new("RGB", size, BUTTON_FACE)
        d = ImageDraw.Draw(img)
        # A raised face: light on the top and left, shadow on the bottom and right.
        d.line([(0, h - 1), (0, 0), (w - 1, 0)], fill=BUTTON_LIGHT)
        d.line([(1, h - 2), (1, 1), (w - 2, 1)], fill=BUTTON_LIGHT)
        d.line([(1, h - 1), (w - 1, h - 1), (w - 1, 1)], fill=BUTTON_DARK)
        d.line([(2, h - 2), (w - 2, h - 2), (w - 2, 2)], fill=BUTTON_SHADOW)
    big = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(big).ellipse([v * SS for v in MENU_ELLIPSE], fill=255)
    paint(img, reduce(big, size), ELLIPSE_BLUE)
    mask, baseline = text_mask_and_baseline(SERIF_BOLD_ITALIC, word, 256)
    sx, sy, baseline_y = layout
    x0, _, x1, _ = MENU_WORD_BOX
    cov = Image.new("L", size, 0)
    stamp(cov, mask, (x0 + x1 - mask.width * sx) / 2, baseline_y - baseline * sy, sx, sy)
    paint(img, cov, WORD_YELLOW)
    return img


def make_menu_buttons(out):
    # All five words in one type size, set by the longest, on one baseline.
    x0, y0, x1, y1 = MENU_WORD_BOX
    words = [text_mask_and_baseline(SERIF_BOLD_ITALIC, word, 256) for word in MENU_WORDS]
    ascent = max(baseline for _, baseline in words)
    descent = max(mask.height - baseline for mask, baseline in words)
    sx = min((x1 - x0) / mask.width for mask, _ in words)
    sy = min(sx * 1.15, (y1 - y0) / (ascent + descent))
    baseline_y = (y0 + y1 - (ascent + descent) * sy) / 2 + ascent * sy
    # The hover pictures lie on the light cyan panels; a finer quality keeps
    # their edges that colour instead of a ringing seam.
    for word in MENU_WORDS:
        name = word.lower()
        for hover, suffix in ((False, ""), (True, "_hover")):
            out.jpeg("pictures/menu_%s%s.jpg" % (name, suffix),
                     menu_button(word, hover, (sx, sy, baseline_y)), (59, 29), quality=95)


MENU_CAPTION = "Quillora \u2014 learn to read hiragana and katakana"


def make_menu_caption(out):
    """The line at the foot of the main menu, as the program's labels set it:
    the UI face at 13 pixels (9.75 points at 20 twips a point), black on the
    window's grey, the top of the line at the top of the label.  The menu
    shows it as a picture so that its first paint draws no text: the
    program's fonts are then set up only after the menu is on screen."""
    size = (385, 17)
    cov = Image.new("L", size, 0)
    ImageDraw.Draw(cov).text((0, 0), MENU_CAPTION, font=font(UI_SANS, 13), fill=255)
    out.gif("pictures/menu_caption.gif", ramp(cov, WINDOW_GREY, (0, 0, 0), 32), size)


def make_numbers(out):
    size = (40, 40)
    masks = [text_mask(SANS_BOLD_ITALIC, str(k), 256) for k in range(16)]
    # All numerals are one height, so the countdown does not jump in size;
    # the two-digit ones are set narrower to fit.
    scale = 28 / max(m.height for m in masks)
    for k, m in enumerate(masks):
        cov = Image.new("L", size, 0)
        stamp_centred(cov, m, (0, 0, 40, 40), min(scale, 36 / m.width), scale)
        out.gif("pictures/number_%d.gif" % k, ramp(cov, (255, 255, 255), (64, 64, 64), 16), size)


def blossom():
    """A cherry blossom on a branch against the sky, for the hiragana test."""
    img = supersampled((50, 50), (190, 225, 255))
    d = ImageDraw.Draw(img)
    S = SS
    d.line([(0, 44 * S), (18 * S, 36 * S), (50 * S, 40 * S)], fill=(110, 70, 40), width=3 * S)
    d.line([(18 * S, 36 * S), (28 * S, 28 * S)], fill=(110, 70, 40), width=2 * S)
    cx, cy, r = 27 * S, 21 * S, 17 * S
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        px, py = cx + 0.55 * r * math.cos(a), cy + 0.55 * r * math.sin(a)
        pr = 0.48 * r
        d.ellipse([px - pr, py - pr, px + pr, py + pr], fill=(235, 120, 160))
        pr2 = pr - 1.2 * S
        d.ellipse([px - pr2, py - pr2, px + pr2, py + pr2], fill=(255, 190, 210))
    d.ellipse([cx - 4 * S, cy - 4 * S, cx + 4 * S, cy + 4 * S], fill=(250, 210, 60))
    for k in range(5):
        a = -math.pi / 2 + math.pi / 5 + k * 2 * math.pi / 5
        px, py = cx + 6 * S * math.cos(a), cy + 6 * S * math.sin(a)
        d.ellipse([px - S, py - S, px + S, py + S], fill=(200, 60, 90))
    d.ellipse([4 * S, 40 * S, 11 * S, 47 * S], fill=(120, 180, 60))
    return reduce_colours(reduce(img, (50, 50)))


def mountain():
    """A snow-capped mountain under a red sun, for the katakana test."""
    img = supersampled((50, 50), (170, 210, 250))
    d = ImageDraw.Draw(img)
    S = SS
    d.ellipse([6 * S, 5 * S, 18 * S, 17 * S], fill=(220, 30, 40))
    d.polygon([(0, 42 * S), (19 * S, 16 * S), (31 * S, 16 * S), (50 * S, 42 * S)],
              fill=(60, 80, 150))
    d.polygon([(19 * S, 16 * S), (31 * S, 16 * S), (35.5 * S, 22 * S), (31 * S, 20 * S),
               (28 * S, 23 * S), (25 * S, 20 * S), (21.5 * S, 23 * S), (17 * S, 19 * S)],
              fill=(255, 255, 255))
    d.rectangle([0, 42 * S, 50 * S, 50 * S], fill=(70, 150, 60))
    d.ellipse([33 * S, 7 * S, 44 * S, 12 * S], fill=(250, 250, 250))
    d.ellipse([38 * S, 5 * S, 48 * S, 11 * S], fill=(250, 250, 250))
    return reduce_colours(reduce(img, (50, 50)))


def make_end_pictures(out):
    out.gif("pictures/end_hiragana.gif", blossom(), (50, 50))
    out.gif("pictures/end_katakana.gif", mountain(), (50, 50))


# --------------------------------------------------------------------------
# Application icon: a small window with a title bar and a kana inside.

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, SILVER, GREY, WHITE = 0, 4, 7, 8, 15


def icon_kana(box):
    x0, y0, x1, y1 = box
    cov = Image.new("L", (32, 32), 0)
    stamp_fitted(cov, kana_mask("あ"), box)
    return [(x, y) for y in range(32) for x in range(32) if cov.getpixel((x, y)) >= 128]


def icon_32():
    im = indexed([SILVER] * 32 * 32, (32, 32), VGA)
    d = ImageDraw.Draw(im)
    d.line([(0, 31), (0, 0), (31, 0)], fill=WHITE)
    d.line([(0, 31), (31, 31), (31, 0)], fill=BLACK)
    d.rectangle([2, 2, 29, 8], fill=NAVY)
    for x in (17, 21, 25):
        d.rectangle([x, 3, x + 2, 6], fill=SILVER)
        d.line([(x, 7), (x + 2, 7), (x + 3, 7), (x + 3, 3)], fill=BLACK)
    d.rectangle([2, 10, 29, 29], fill=WHITE)
    d.line([(2, 29), (2, 10), (29, 10)], fill=GREY)
    for p in icon_kana((9, 13, 23, 28)):
        im.putpixel(p, BLACK)
    return im


def icon_32_mono():
    ink, paper = 0, 1
    im = indexed([paper] * 32 * 32, (32, 32), [(0, 0, 0), (255, 255, 255)])
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, 31, 31], outline=ink)
    d.rectangle([1, 1, 30, 8], fill=ink)
    for x in (17, 21, 25):
        d.rectangle([x, 3, x + 2, 6], fill=paper)
    d.line([(1, 9), (30, 9)], fill=ink)
    for p in icon_kana((9, 13, 23, 28)):
        im.putpixel(p, ink)
    return im


def icon_16():
    im = indexed([SILVER] * 16 * 16, (16, 16), VGA)
    d = ImageDraw.Draw(im)
    d.line([(0, 15), (0, 0), (15, 0)], fill=WHITE)
    d.line([(0, 15), (15, 15), (15, 0)], fill=BLACK)
    d.rectangle([1, 1, 14, 4], fill=NAVY)
    d.rectangle([11, 2, 13, 3], fill=SILVER)
    d.rectangle([1, 6, 14, 14], fill=WHITE)
    d.line([(3, 8), (11, 8)], fill=BLACK)
    d.line([(3, 10), (12, 10)], fill=GREY)
    d.line([(3, 12), (9, 12)], fill=GREY)
    return im


def make_icon(out):
    out.gif("icon/icon_32_mono.gif", icon_32_mono(), (32, 32))
    out.gif("icon/icon_32.gif", icon_32(), (32, 32))
    out.gif("icon/icon_16.gif", icon_16(), (16, 16))
    # The same two colour icons for the desktop's menus and launchers, which
    # take PNG or SVG only; `cmake --install` puts them in the icon theme.
    out.png("icon/icon_32.png", icon_32(), (32, 32))
    out.png("icon/icon_16.png", icon_16(), (16, 16))


# --------------------------------------------------------------------------

def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_pictures.py OUTDIR\n")
        return 2
    out = Writer(argv[1])
    make_kana(out)
    make_tables(out)
    make_chart(out)
    make_blank_tile(out)
    make_logos(out)
    make_banners(out)
    make_menu_buttons(out)
    make_menu_caption(out)
    make_numbers(out)
    make_end_pictures(out)
    make_icon(out)
    pictures = len(out.written.get("pictures", []))
    if pictures != 188:
        raise SystemExit("wrote %d pictures, expected 188" % pictures)
    out.qrc("pictures", "/pictures")
    out.qrc("icon", "/icon")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
