#!/usr/bin/env python3
"""Writes every SVG source of the game's pictures into assets/svg/.

Sizes are in points of the "-ipad" folder (one point = one pixel there); the build renders each
source once at zoom 1 and once at zoom 2 ("-ipad@2x"). The art direction (palette, radius, stroke,
shadow, icon style) is written down in assets/STYLE.md; the constants below are that note in code.

Run:  python3 tools/assets/make_svgs.py   (rewrites assets/svg/, then commit the result)
"""
import math
import os
import shutil
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "svg")

# Palette, built around the game's text colours.
MAIN = "#3c1e1e"        # COLOR_MAIN: strongest ink (digits, outlines)
DARK = "#592605"        # COLOR_DARK_TEXT: ordinary text, frames
LIGHT = "#be977e"       # COLOR_LIGHT_TEXT: secondary ink, muted parts
RED = "#f05e00"         # COLOR_RED_TEXT: accent, highlights, buttons
RED_DEEP = "#c24a00"    # accent, shaded side
AMBER = "#f7a23b"       # accent, lit side
PAPER = "#fbf3e6"       # panels and cells
PAPER_DEEP = "#efdcc2"  # panel insets
CREAM = "#fff9f0"       # icon fill on accent buttons
WOOD = "#7a3d12"        # board frame (between DARK and RED_DEEP)
GOLD = "#ffc43d"        # stars
GOLD_DEEP = "#e08a00"
TEAL = "#2f8f8a"        # the shield: the one cool colour, so it never reads as a highlight
TEAL_DEEP = "#1d5f5c"
GREEN = "#4f9a3a"
GREY = "#b3a89c"        # inactive parts (grey stars, locked faces)

RADIUS = 14             # the one corner radius of panels and buttons
STROKE = 3              # the one outline width of panels and buttons
ICON_STROKE = 9         # icon line width, in the 100-unit icon box

FONT = "Play"
CJK = "WenQuanYi Micro Hei"

written = []


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def defs_common():
    return f"""
<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="2.5"/>
  <feOffset dx="0" dy="3" result="blur"/>
  <feFlood flood-color="{MAIN}" flood-opacity="0.35"/>
  <feComposite in2="blur" operator="in"/>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
<linearGradient id="accent" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{AMBER}"/><stop offset="1" stop-color="{RED}"/>
</linearGradient>
<linearGradient id="accentGrey" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#cfc6bc"/><stop offset="1" stop-color="#a39789"/>
</linearGradient>
<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{CREAM}"/><stop offset="1" stop-color="{PAPER}"/>
</linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#8a4717"/><stop offset="1" stop-color="{WOOD}"/>
</linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffe07a"/><stop offset="1" stop-color="{GOLD_DEEP}"/>
</linearGradient>
<linearGradient id="dark" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#6b3410"/><stop offset="1" stop-color="{DARK}"/>
</linearGradient>
<linearGradient id="teal" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#43aaa4"/><stop offset="1" stop-color="{TEAL_DEEP}"/>
</linearGradient>
<linearGradient id="diamond" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#bff3ff"/><stop offset="0.5" stop-color="#45b8e6"/><stop offset="1" stop-color="#1b6fa8"/>
</linearGradient>
"""


def svg(name, w, h, body, extra_defs=""):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs_common()}{extra_defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    written.append(name)


def text(x, y, s, size, fill, weight="bold", anchor="middle", family=FONT, extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}" {extra}>{esc(s)}</text>')


def centred_text(cx, cy, s, size, fill, **kw):
    # Play's figures and capitals stand about 0.70 em tall; centre that box on cy.
    return text(cx, round(cy + size * 0.35, 2), s, size, fill, **kw)


def rrect(x, y, w, h, r=RADIUS, fill="url(#paper)", stroke=DARK, sw=STROKE, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


# ---- icons: drawn in a 100 x 100 box, strokes of ICON_STROKE with round ends --------------------

def icon(name, color):
    def st(width):
        return f'fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"'
    f = f'fill="{color}"'
    return {
        "play": f'<path d="M34 22 L78 50 L34 78 Z" {f} stroke="{color}" stroke-width="{ICON_STROKE}" stroke-linejoin="round"/>',
        "replay": f'<path d="M76 56 A27 27 0 1 1 66 30" {st(ICON_STROKE)}/><path d="M56 18 L72 30 L56 42" {st(ICON_STROKE)}/>',
        "close": f'<path d="M28 28 L72 72 M72 28 L28 72" {st(ICON_STROKE)}/>',
        "pause": f'<path d="M38 26 L38 74 M62 26 L62 74" {st(ICON_STROKE + 5)}/>',
        "home": f'<path d="M18 50 L50 22 L82 50" {st(ICON_STROKE)}/><path d="M28 44 L28 80 L72 80 L72 44" {st(ICON_STROKE)}/><path d="M44 80 L44 60 L56 60 L56 80" {st(ICON_STROKE)}/>',
        "delete": f'<path d="M22 30 L78 30 M40 30 L42 20 L58 20 L60 30" {st(ICON_STROKE)}/><path d="M30 30 L34 82 L66 82 L70 30" {st(ICON_STROKE)}/><path d="M44 44 L45 70 M56 44 L55 70" {st(ICON_STROKE)}/>',
        "find": f'<circle cx="42" cy="42" r="27" {st(ICON_STROKE)}/><path d="M63 63 L81 81" {st(ICON_STROKE + 3)}/>',
        "solve": (f'<rect x="22" y="22" width="56" height="56" rx="6" {st(ICON_STROKE)}/>'
                  f'<path d="M22 41 L78 41 M22 59 L78 59 M41 22 L41 78 M59 22 L59 78" {st(5)}/>'
                  f'<path d="M44 52 L52 62 L68 38" {st(ICON_STROKE + 2)}/>'),
        "levels": (f'<rect x="20" y="20" width="26" height="26" rx="5" {f}/><rect x="54" y="20" width="26" height="26" rx="5" {f}/>'
                   f'<rect x="20" y="54" width="26" height="26" rx="5" {f}/><rect x="54" y="54" width="26" height="26" rx="5" {f}/>'),
        "next": f'<path d="M40 24 L66 50 L40 76" {st(ICON_STROKE + 3)}/>',
        "prior": f'<path d="M60 24 L34 50 L60 76" {st(ICON_STROKE + 3)}/>',
        "back": f'<path d="M46 26 L22 50 L46 74 M24 50 L78 50" {st(ICON_STROKE + 2)}/>',
        "gear": gear(color),
        "info": f'<circle cx="50" cy="25" r="8" {f}/><path d="M50 44 L50 80 M40 46 L50 44 M40 80 L60 80" {st(ICON_STROKE)}/>',
        "music": f'<path d="M40 70 L40 26 L76 18 L76 62" {st(ICON_STROKE)}/><ellipse cx="31" cy="71" rx="11" ry="9" {f}/><ellipse cx="67" cy="63" rx="11" ry="9" {f}/>',
        "sound": f'<path d="M20 40 L34 40 L52 24 L52 76 L34 60 L20 60 Z" {f} stroke="{color}" stroke-width="4" stroke-linejoin="round"/><path d="M64 36 Q74 50 64 64 M72 26 Q88 50 72 74" {st(ICON_STROKE)}/>',
        "pencil": f'<path d="M26 74 L30 58 L66 22 L78 34 L42 70 Z" {st(ICON_STROKE)}/><path d="M58 30 L70 42" {st(ICON_STROKE)}/><path d="M26 74 L38 70" {st(ICON_STROKE)}/>',
        "shield": f'<path d="M50 16 L78 26 L76 52 Q72 74 50 86 Q28 74 24 52 L22 26 Z" {st(ICON_STROKE)}/><path d="M38 50 L47 60 L63 40" {st(ICON_STROKE)}/>',
        "autofill": f'<path d="M56 14 L28 56 L48 56 L42 86 L72 42 L52 42 Z" {f} stroke="{color}" stroke-width="4" stroke-linejoin="round"/>',
        "master": (f'<rect x="26" y="26" width="48" height="48" rx="8" {st(ICON_STROKE)}/><rect x="40" y="40" width="20" height="20" rx="3" {f}/>'
                   f'<path d="M38 26 L38 14 M50 26 L50 14 M62 26 L62 14 M38 86 L38 74 M50 86 L50 74 M62 86 L62 74 '
                   f'M26 38 L14 38 M26 50 L14 50 M26 62 L14 62 M86 38 L74 38 M86 50 L74 50 M86 62 L74 62" {st(6)}/>'),
        "bulb": (f'<path d="M36 62 Q24 50 26 38 Q30 16 50 16 Q70 16 74 38 Q76 50 64 62 L64 70 L36 70 Z" {st(ICON_STROKE)}/>'
                 f'<path d="M40 80 L60 80 M44 89 L56 89" {st(ICON_STROKE)}/>'),
        "cart": (f'<path d="M12 22 L24 22 L34 64 L76 64 L84 34 L28 34" {st(ICON_STROKE)}/>'
                 f'<circle cx="38" cy="80" r="6" {f}/><circle cx="72" cy="80" r="6" {f}/>'),
        "trophy": (f'<path d="M30 18 L70 18 L68 46 Q64 62 50 62 Q36 62 32 46 Z" {f}/>'
                   f'<path d="M30 26 L16 26 Q16 46 34 48 M70 26 L84 26 Q84 46 66 48" {st(6)}/>'
                   f'<path d="M50 62 L50 74 M34 82 L66 82" {st(ICON_STROKE)}/>'),
        "chart": f'<path d="M22 80 L78 80" {st(ICON_STROKE)}/><path d="M32 70 L32 52 M50 70 L50 30 M68 70 L68 44" {st(ICON_STROKE + 5)}/>',
        "check": f'<path d="M24 52 L42 70 L78 32" {st(ICON_STROKE + 3)}/>',
        "lock": (f'<path d="M34 46 L34 34 Q34 18 50 18 Q66 18 66 34 L66 46" {st(ICON_STROKE)}/>'
                 f'<rect x="24" y="44" width="52" height="40" rx="8" {f}/>'),
        "envelope": f'<rect x="16" y="26" width="68" height="50" rx="6" {st(ICON_STROKE)}/><path d="M18 30 L50 56 L82 30" {st(ICON_STROKE)}/>',
        "upgrade": f'<path d="M50 80 L50 26 M28 46 L50 22 L72 46" {st(ICON_STROKE + 2)}/>',
        "reset": f'<path d="M26 50 A24 24 0 1 0 36 30" {st(ICON_STROKE)}/><path d="M22 22 L36 30 L30 44" {st(ICON_STROKE)}/>',
    }[name]


def gear(color):
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 40 if i % 2 == 0 else 30
        for da in (-0.13, 0.13):
            pts.append((50 + r * math.cos(a + da), 50 + r * math.sin(a + da)))
    d = "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in pts) + " Z"
    return (f'<path d="{d}" fill="{color}" stroke="{color}" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="50" cy="50" r="13" fill="#000" fill-opacity="0.0" stroke="none"/>'
            f'<circle cx="50" cy="50" r="12" fill="{RED}"/>')


def place_icon(name, color, x, y, size):
    k = size / 100.0
    return f'<g transform="translate({x} {y}) scale({k:.4f})">{icon(name, color)}</g>'


# ---- shared shapes ------------------------------------------------------------------------------

def star_path(cx, cy, r_out, r_in, rot=-90):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 36 * i)
        pts.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, r, gray=False):
    fill = "url(#accentGrey)" if gray else "url(#gold)"
    stroke = "#8d8174" if gray else "#b35c00"
    inner = f'<path d="{star_path(cx, cy - r * 0.06, r * 0.55, r * 0.23)}" fill="#fff" fill-opacity="{0.18 if gray else 0.35}"/>'
    return (f'<path d="{star_path(cx, cy, r, r * 0.45)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{max(2, r * 0.08):.1f}" stroke-linejoin="round"/>' + inner)


def diamond(cx, cy, w):
    h = w * 0.86
    x0, y0 = cx - w / 2, cy - h / 2
    top = y0 + h * 0.32
    pts_outer = f"M{x0 + w * 0.22:.2f} {y0:.2f} L{x0 + w * 0.78:.2f} {y0:.2f} L{x0 + w:.2f} {top:.2f} L{cx:.2f} {y0 + h:.2f} L{x0:.2f} {top:.2f} Z"
    facets = (f'<path d="M{x0:.2f} {top:.2f} L{x0 + w:.2f} {top:.2f} M{x0 + w * 0.22:.2f} {y0:.2f} L{x0 + w * 0.36:.2f} {top:.2f} '
              f'L{cx:.2f} {y0 + h:.2f} L{x0 + w * 0.64:.2f} {top:.2f} L{x0 + w * 0.78:.2f} {y0:.2f}" fill="none" '
              f'stroke="#e8fbff" stroke-opacity="0.8" stroke-width="{max(1, w * 0.035):.2f}" stroke-linejoin="round"/>')
    return (f'<path d="{pts_outer}" fill="url(#diamond)" stroke="#124f7a" stroke-width="{max(1.5, w * 0.05):.2f}" '
            f'stroke-linejoin="round"/>' + facets)


def accent_button(w, h, inner, gray=False, r=RADIUS):
    fill = "url(#accentGrey)" if gray else "url(#accent)"
    stroke = "#7e7368" if gray else RED_DEEP
    return (f'<g filter="url(#shadow)">{rrect(2, 2, w - 4, h - 8, r=r, fill=fill, stroke=stroke)}</g>'
            f'<rect x="{2 + RADIUS / 2}" y="5" width="{w - 4 - RADIUS}" height="{(h - 8) * 0.34:.1f}" rx="{RADIUS / 2}" fill="#fff" fill-opacity="0.22"/>'
            + inner)


def paper_button(w, h, inner, r=RADIUS):
    return f'<g filter="url(#shadow)">{rrect(2, 2, w - 4, h - 8, r=r)}</g>' + inner


def round_button(size, name, gray=False):
    r = size / 2 - 4
    fill = "url(#accentGrey)" if gray else "url(#accent)"
    stroke = "#7e7368" if gray else RED_DEEP
    body = (f'<g filter="url(#shadow)"><circle cx="{size / 2}" cy="{size / 2 - 2}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{STROKE}"/></g>'
            f'<ellipse cx="{size / 2}" cy="{size * 0.3}" rx="{r * 0.62:.1f}" ry="{r * 0.28:.1f}" fill="#fff" fill-opacity="0.22"/>'
            + place_icon(name, CREAM, size * 0.2, size * 0.18, size * 0.6))
    return body


def panel(w, h, inset=True):
    body = f'<g filter="url(#shadow)">{rrect(2, 2, w - 4, h - 8)}</g>'
    if inset:
        body += rrect(12, 12, w - 24, h - 28, r=RADIUS - 6, fill="none", stroke=LIGHT, sw=1.5, extra='stroke-dasharray="1 0"')
    return body


# ---- the board -----------------------------------------------------------------------------------

S, G, B = 68, 4, 20            # cell, gap, border in "-ipad" points (borderWidth 20, gap 2 x 2.0)
BOARD = 2 * B + 9 * S + 12 * G  # 700


def cell_origin(i):
    return B + i * (S + G) + 2 * G * (i // 3)


def make_board():
    box = 3 * S + 2 * G
    body = [f'<rect x="0" y="0" width="{BOARD}" height="{BOARD}" rx="{RADIUS + 4}" fill="url(#wood)"/>',
            f'<rect x="1.5" y="1.5" width="{BOARD - 3}" height="{BOARD - 3}" rx="{RADIUS + 3}" fill="none" stroke="{MAIN}" stroke-width="{STROKE}"/>',
            f'<rect x="6" y="6" width="{BOARD - 12}" height="{BOARD - 12}" rx="{RADIUS}" fill="none" stroke="#a5602a" stroke-width="2"/>']
    for bi in range(3):
        for bj in range(3):
            x, y = cell_origin(bj * 3) - G, cell_origin(bi * 3) - G
            body.append(f'<rect x="{x}" y="{y}" width="{box + 2 * G}" height="{box + 2 * G}" rx="8" fill="{LIGHT}"/>')
    for r in range(9):
        for c in range(9):
            x, y = cell_origin(c), cell_origin(r)
            shade = CREAM if ((r // 3) + (c // 3)) % 2 == 0 else "#f6e9d6"
            body.append(f'<rect x="{x}" y="{y}" width="{S}" height="{S}" rx="5" fill="{shade}"/>')
    svg("grid", BOARD, BOARD, "\n".join(body))


def make_digit_strips():
    n = 9
    fs = 54
    normal, red, base = [], [], []
    for d in range(1, 10):
        cx = (d - 1) * S + S / 2
        normal.append(centred_text(cx, S / 2, str(d), fs, MAIN))
        # Highlighted: white figure on a solid accent tile with a dark rim, so it differs in shape
        # and brightness as well as in colour.
        x0 = (d - 1) * S
        red.append(f'<rect x="{x0 + 3}" y="3" width="{S - 6}" height="{S - 6}" rx="10" fill="{RED}" stroke="{MAIN}" stroke-width="{STROKE}"/>')
        red.append(centred_text(cx, S / 2, str(d), fs, "#ffffff"))
        # Picker glyphs: a raised paper tile with the figure.
        base.append(f'<rect x="{x0 + 3}" y="3" width="{S - 6}" height="{S - 9}" rx="10" fill="url(#paper)" stroke="{DARK}" stroke-width="{STROKE}"/>')
        base.append(f'<rect x="{x0 + 5}" y="{S - 10}" width="{S - 10}" height="4" rx="2" fill="{LIGHT}"/>')
        base.append(centred_text(cx, S / 2 - 2, str(d), fs - 4, MAIN))
    svg("digitals", n * S, S, "\n".join(normal))
    svg("digitals_red", n * S, S, "\n".join(red))
    svg("digitals_base", n * S, S, "\n".join(base))


def make_cell_pictures():
    svg("digital_cover", S, S, f'<rect x="0" y="0" width="{S}" height="{S}" rx="5" fill="#ffffff"/>')
    hatch = f"""<pattern id="hatch" width="10" height="10" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
  <rect width="10" height="10" fill="#d9efed"/><rect width="4" height="10" fill="#a9d9d5"/></pattern>"""
    svg("digital_shield", S, S,
        f'<rect x="1.5" y="1.5" width="{S - 3}" height="{S - 3}" rx="5" fill="url(#hatch)" stroke="{TEAL}" stroke-width="{STROKE}"/>'
        + f'<g opacity="0.75">{place_icon("shield", TEAL_DEEP, S * 0.2, S * 0.18, S * 0.6)}</g>',
        hatch)
    svg("digital_hint_cell", S, S,
        f'<rect x="3" y="3" width="{S - 6}" height="{S - 6}" rx="6" fill="#ffffff" fill-opacity="0.25" stroke="#ffffff" stroke-width="6"/>')
    span = 9 * S + 12 * G
    svg("digital_hint_row", span, S,
        f'<rect x="2.5" y="2.5" width="{span - 5}" height="{S - 5}" rx="8" fill="{AMBER}" fill-opacity="0.28" stroke="{RED}" stroke-width="5"/>')
    box = 3 * S + 2 * G
    svg("digital_hint_grid", box, box,
        f'<rect x="2.5" y="2.5" width="{box - 5}" height="{box - 5}" rx="8" fill="{AMBER}" fill-opacity="0.28" stroke="{RED}" stroke-width="5"/>')


def make_picker():
    w, h = BOARD, 200
    svg("base", w, h,
        f'<rect x="0" y="0" width="{w}" height="{h}" rx="{RADIUS + 4}" fill="{PAPER_DEEP}" fill-opacity="0.85"/>'
        f'<rect x="{B}" y="{h - 24}" width="{w - 2 * B}" height="8" rx="4" fill="{LIGHT}" fill-opacity="0.6"/>')
    tw, th = 60, 150
    svg("thumb", tw, th,
        f'<rect x="4" y="2" width="{tw - 8}" height="{th - 4}" rx="{(tw - 8) / 2}" fill="{PAPER_DEEP}" stroke="{DARK}" stroke-width="{STROKE}"/>'
        + place_icon("pencil", LIGHT, 12, 16, 36)
        + centred_text(tw / 2, th - 34, "1", 30, LIGHT))
    svg("thumb_switch", 56, 72,
        accent_button(56, 72, "", r=20)
        + f'<path d="M18 27 L38 27 M18 35 L38 35 M18 43 L38 43" stroke="{CREAM}" stroke-width="4" stroke-linecap="round"/>')


# ---- buttons and icons ---------------------------------------------------------------------------

def make_buttons():
    for name, ic in (("play_big", "play"), ("replay_big", "replay"), ("solve_big", "solve"), ("close_big", "close")):
        w, h = 300, 104
        svg(name, w, h, accent_button(w, h, place_icon(ic, CREAM, w / 2 - 34, 12, 68)))
    for name, ic in (("play_rect", "play"), ("replay_rect", "replay"), ("achievement_rect", "trophy"), ("stats_rect", "chart")):
        w, h = 200, 88
        svg(name, w, h, accent_button(w, h, place_icon(ic, CREAM, w / 2 - 30, 10, 60)))
    for name, ic in (("pause", "pause"), ("find", "find"), ("next_stage", "next"), ("prior_stage", "prior")):
        svg(name, 76, 76, round_button(76, ic))
    for name, ic in (("home", "home"), ("delete", "delete"), ("levels", "levels")):
        svg(name, 88, 88, round_button(88, ic))
    svg("back", 84, 76, accent_button(84, 76, place_icon("back", CREAM, 16, 8, 52)))
    for name, ic, gray in (("tips", "bulb", False), ("shop", "cart", False), ("shop_gray", "cart", True),
                           ("solver", "master", False), ("solver_gray", "master", True)):
        svg(name, 128, 128, round_button(128, ic, gray))
    svg("btn_rect_bg", 180, 76, accent_button(180, 76, ""))
    svg("wbtn_rect_bg", 210, 68, paper_button(210, 68, ""))
    svg("upgrade", 132, 68, accent_button(132, 68, place_icon("upgrade", CREAM, 40, 4, 52)))
    svg("email", 86, 86, round_button(86, "envelope"))
    # The settings menu: a round button with a separate gear that turns, and its unfolding column.
    svg("button_bg", 96, 96, f'<g filter="url(#shadow)"><circle cx="48" cy="46" r="42" fill="url(#accent)" stroke="{RED_DEEP}" stroke-width="{STROKE}"/></g>'
        f'<ellipse cx="48" cy="28" rx="26" ry="11" fill="#fff" fill-opacity="0.22"/>')
    svg("setting", 64, 64, place_icon("gear", CREAM, 0, 0, 64))
    svg("extend", 96, 420, f'<rect x="6" y="0" width="84" height="420" fill="{PAPER}" stroke="{DARK}" stroke-width="{STROKE}"/>'
        f'<rect x="14" y="0" width="68" height="420" fill="{PAPER_DEEP}" fill-opacity="0.5"/>')
    svg("extend_top", 96, 26, f'<path d="M6 26 L6 {RADIUS + 1} Q6 1.5 {RADIUS + 6} 1.5 L{90 - RADIUS} 1.5 Q90 1.5 90 {RADIUS + 1} L90 26" '
        f'fill="{PAPER}" stroke="{DARK}" stroke-width="{STROKE}"/>')
    for name, ic in (("setting_music", "music"), ("setting_sound", "sound"), ("setting_pencil", "pencil"),
                     ("setting_shield", "shield"), ("setting_autofill", "autofill"), ("setting_about", "info")):
        svg(name, 76, 76, f'<circle cx="38" cy="38" r="33" fill="url(#paper)" stroke="{DARK}" stroke-width="{STROKE}"/>'
            + place_icon(ic, DARK, 12, 12, 52))
    svg("setting_off", 76, 76, f'<path d="M16 60 L60 16" stroke="{CREAM}" stroke-width="14" stroke-linecap="round"/>'
        f'<path d="M16 60 L60 16" stroke="{RED}" stroke-width="8" stroke-linecap="round"/>')


def make_items():
    for name, ic, bg in (("item_tips", "bulb", "url(#accent)"), ("pencil", "pencil", "url(#accent)"),
                         ("shield", "shield", "url(#teal)"), ("autofill", "autofill", "url(#accent)"),
                         ("the_master", "master", "url(#dark)")):
        stroke = TEAL_DEEP if "teal" in bg else (MAIN if "dark" in bg else RED_DEEP)
        svg(name, 100, 100, f'<g filter="url(#shadow)">{rrect(4, 4, 92, 88, fill=bg, stroke=stroke)}</g>'
            + place_icon(ic, CREAM, 18, 14, 64))


# ---- stars, diamonds, marks ----------------------------------------------------------------------

def make_marks():
    svg("game_star", 112, 112, f'<g filter="url(#shadow)">{star(56, 56, 52)}</g>')
    svg("game_star_gray", 112, 112, f'<g filter="url(#shadow)">{star(56, 56, 52, gray=True)}</g>')
    svg("star", 44, 44, star(22, 23, 20))
    svg("star_diamond", 40, 40, diamond(20, 21, 36))
    svg("game_diamond", 150, 150, f'<circle cx="75" cy="75" r="70" fill="{GOLD}" fill-opacity="0.25"/>'
        f'<g filter="url(#shadow)">{diamond(75, 78, 112)}</g>')
    for n in range(4):
        parts = []
        for i in range(3):
            parts.append(star(20 + i * 34, 20 if i != 1 else 17, 16, gray=i >= n))
        svg(f"star{n}", 108, 40, "".join(parts))
    svg("star_bg_diamond", 108, 40, f'<rect x="18" y="4" width="72" height="32" rx="16" fill="{MAIN}" fill-opacity="0.85" stroke="{DARK}" stroke-width="2"/>'
        + diamond(54, 20.5, 30))
    svg("task_complete", 42, 42, f'<circle cx="21" cy="21" r="18" fill="{GREEN}" stroke="#2e6b22" stroke-width="2"/>'
        + place_icon("check", "#ffffff", 7, 7, 28))
    svg("task_incomplete", 42, 42, f'<circle cx="21" cy="21" r="17" fill="none" stroke="{LIGHT}" stroke-width="{STROKE}"/>')
    svg("task_complete_big", 64, 64, f'<circle cx="32" cy="32" r="28" fill="{GREEN}" stroke="#2e6b22" stroke-width="{STROKE}"/>'
        + place_icon("check", "#ffffff", 10, 10, 44))
    svg("achievement_icon", 76, 76, f'<circle cx="38" cy="38" r="34" fill="url(#dark)" stroke="{MAIN}" stroke-width="{STROKE}"/>'
        + place_icon("trophy", GOLD, 14, 12, 48))
    # Progress clock texture: a translucent dark sweep laid over the icon.
    svg("aperture", 76, 76, f'<rect x="0" y="0" width="76" height="76" fill="{MAIN}" fill-opacity="0.55"/>')
    svg("lock", 120, 120, f'<g filter="url(#shadow)">{rrect(4, 4, 112, 108, fill="url(#accentGrey)", stroke="#7e7368")}</g>'
        + place_icon("lock", "#f4efe9", 28, 24, 64))
    svg("chapter_lock", 96, 96, f'<g filter="url(#shadow)"><circle cx="48" cy="46" r="40" fill="url(#dark)" stroke="{MAIN}" stroke-width="{STROKE}"/></g>'
        + place_icon("lock", GOLD, 22, 18, 52))


# ---- the countdown pie ---------------------------------------------------------------------------

def make_timer():
    d = 224
    c = d / 2
    svg("circle", d, d, f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="url(#accent)"/>'
        f'<circle cx="{c}" cy="{c}" r="{c * 0.55}" fill="#fff" fill-opacity="0.15"/>')
    svg("circle_bg", d, d, f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="none" stroke="{DARK}" stroke-width="6"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 12}" fill="none" stroke="{CREAM}" stroke-width="3" stroke-opacity="0.7"/>')


# ---- panels --------------------------------------------------------------------------------------

def make_panels():
    svg("center_panel", 560, 470, panel(560, 470))
    svg("marathon_page", 600, 660, panel(600, 660))
    svg("dlg_tip", 560, 300, panel(560, 300))
    svg("achievement_tip", 620, 96, f'<g filter="url(#shadow)">{rrect(2, 2, 616, 88, fill="url(#paper)", stroke=DARK)}</g>'
        f'<rect x="10" y="10" width="600" height="72" rx="{RADIUS - 6}" fill="none" stroke="{AMBER}" stroke-width="2"/>')
    # The lower band is lit, so dark column headers and white totals both read on it.
    svg("shop_toppanel", 720, 168, f'<g filter="url(#shadow)"><path d="M0 0 L720 0 L720 {160 - RADIUS} Q720 160 {720 - RADIUS} 160 L{RADIUS} 160 Q0 160 0 {160 - RADIUS} Z" fill="url(#dark)"/></g>'
        f'<path d="M0 124 L720 124 L720 {160 - RADIUS} Q720 160 {720 - RADIUS} 160 L{RADIUS} 160 Q0 160 0 {160 - RADIUS} Z" fill="{AMBER}"/>'
        f'<rect x="0" y="120" width="720" height="4" fill="{RED}"/>')
    svg("bottom_panel", 720, 290, f'<path d="M0 {RADIUS} Q0 0 {RADIUS} 0 L{720 - RADIUS} 0 Q720 0 720 {RADIUS} L720 290 L0 290 Z" fill="url(#paper)" stroke="{DARK}" stroke-width="{STROKE}"/>'
        f'<rect x="0" y="0" width="720" height="6" rx="3" fill="{RED}"/>')
    svg("price_banner", 300, 70, f'<g filter="url(#shadow)"><path d="M20 2 L280 2 L298 33 L280 62 L20 62 L2 33 Z" fill="url(#gold)" stroke="{DARK}" stroke-width="{STROKE}" stroke-linejoin="round"/></g>')
    for name, w in (("star_area", 220), ("star_area_w", 260)):
        svg(name, w, 64, f'<rect x="2" y="2" width="{w - 4}" height="60" rx="30" fill="{MAIN}" fill-opacity="0.8" stroke="{DARK}" stroke-width="{STROKE}"/>')
    svg("page_indicator", 18, 18, f'<circle cx="9" cy="9" r="7.5" fill="{RED}" stroke="{DARK}" stroke-width="1.5"/>')
    svg("page_indicator_dark", 18, 18, f'<circle cx="9" cy="9" r="6" fill="{LIGHT}" fill-opacity="0.8"/>')
    # Scroll list: rows and a frame whose middle part is stretched.
    for name, fill in (("list_item1", CREAM), ("list_item2", "#f6e9d6")):
        svg(name, 640, 100, f'<rect x="0" y="0" width="640" height="100" fill="{fill}"/>'
            f'<rect x="0" y="98" width="640" height="2" fill="{PAPER_DEEP}"/>')
    # Dark rows for lists of white figures (statistics, achievements).
    for name, fill in (("list_item_dark1", WOOD), ("list_item_dark2", "#8a4717")):
        svg(name, 640, 100, f'<rect x="0" y="0" width="640" height="100" fill="{fill}"/>'
            f'<rect x="0" y="98" width="640" height="2" fill="{DARK}"/>')
    svg("listcover_top", 720, 60, f'<path d="M1.5 60 L1.5 {RADIUS + 8} Q1.5 1.5 {RADIUS + 8} 1.5 L{718.5 - RADIUS - 6} 1.5 Q718.5 1.5 718.5 {RADIUS + 8} L718.5 60" '
        f'fill="none" stroke="{DARK}" stroke-width="{STROKE}"/><path d="M40 60 L40 44 Q40 38 46 38 L674 38 Q680 38 680 44 L680 60" fill="none" stroke="{LIGHT}" stroke-width="2"/>'
        f'<path d="M3 60 L3 {RADIUS + 8} Q3 3 {RADIUS + 8} 3 L{717 - RADIUS - 6} 3 Q717 3 717 {RADIUS + 8} L717 60 L680 60 L680 44 Q680 38 674 38 L46 38 Q40 38 40 44 L40 60 Z" fill="{PAPER_DEEP}"/>')
    svg("listcover_middle", 720, 8, f'<rect x="1.5" y="0" width="{38.5}" height="8" fill="{PAPER_DEEP}"/><rect x="680" y="0" width="38.5" height="8" fill="{PAPER_DEEP}"/>'
        f'<path d="M1.5 0 L1.5 8 M718.5 0 L718.5 8" stroke="{DARK}" stroke-width="{STROKE}"/><path d="M40 0 L40 8 M680 0 L680 8" stroke="{LIGHT}" stroke-width="2"/>')
    svg("listcover_bottom", 720, 56, f'<path d="M3 0 L3 {56 - RADIUS - 8} Q3 53 {RADIUS + 8} 53 L{717 - RADIUS - 6} 53 Q717 53 717 {56 - RADIUS - 8} L717 0 L680 0 L680 16 Q680 22 674 22 L46 22 Q40 22 40 16 L40 0 Z" fill="{PAPER_DEEP}"/>'
        f'<path d="M1.5 0 L1.5 {56 - RADIUS - 8} Q1.5 54.5 {RADIUS + 8} 54.5 L{718.5 - RADIUS - 6} 54.5 Q718.5 54.5 718.5 {56 - RADIUS - 8} L718.5 0" fill="none" stroke="{DARK}" stroke-width="{STROKE}"/>'
        f'<path d="M40 0 L40 16 Q40 22 46 22 L674 22 Q680 22 680 16 L680 0" fill="none" stroke="{LIGHT}" stroke-width="2"/>')


# ---- chapter and level selection -----------------------------------------------------------------

HUES = [("#f7a23b", "#e06000"), ("#e9c24a", "#b5780c"), ("#8fc25a", "#4f8a2a"), ("#4fb3a9", "#22706a"),
        ("#5f97d6", "#2d5c9c"), ("#a07ad0", "#633a98"), ("#d85a6a", "#8e2233")]


def chapter_face(i):
    w = 400
    top, bottom = HUES[i]
    grad = f'<linearGradient id="face" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
    body = [f'<rect x="4" y="4" width="{w - 8}" height="{w - 8}" rx="{RADIUS + 10}" fill="url(#face)" stroke="{MAIN}" stroke-width="{STROKE}"/>']
    # A vane: i + 3 blades around a hub; more blades as the chapters get harder.
    n = i + 3
    for k in range(n):
        a = 360 * k / n
        body.append(f'<path d="M200 200 L200 70 Q250 110 232 190 Z" fill="{CREAM}" fill-opacity="0.9" transform="rotate({a:.2f} 200 200)"/>')
    body.append(f'<circle cx="200" cy="200" r="34" fill="{MAIN}"/><circle cx="200" cy="200" r="14" fill="{GOLD}"/>')
    # A faint 3 x 3 lattice behind the vane ties it to the board.
    lattice = "".join(f'<path d="M{40 + 80 * j} 40 L{40 + 80 * j} 360 M40 {40 + 80 * j} L360 {40 + 80 * j}"/>' for j in range(5))
    body.insert(1, f'<g stroke="#ffffff" stroke-opacity="0.22" stroke-width="4">{lattice}</g>')
    body.append(centred_text(340, 346, str(i + 1), 64, "#ffffff", extra=f'stroke="{MAIN}" stroke-width="3" paint-order="stroke"'))
    svg(f"chapter_face{i}", w, w, "".join(body), grad)


def make_chapters():
    for name, stroke in (("chapter_rect", DARK), ("chapter_bonus_rect", RED_DEEP)):
        extra = "" if name == "chapter_rect" else f'<rect x="16" y="16" width="448" height="528" rx="{RADIUS - 4}" fill="none" stroke="{AMBER}" stroke-width="3" stroke-dasharray="14 8"/>'
        svg(name, 480, 570, f'<g filter="url(#shadow)">{rrect(2, 2, 476, 560, r=RADIUS + 10, stroke=stroke)}</g>' + extra)
    for i in range(7):
        chapter_face(i)
    w = 400
    svg("chapter_face_clear", w, w, f'<rect x="4" y="4" width="{w - 8}" height="{w - 8}" rx="{RADIUS + 10}" fill="url(#dark)" stroke="{MAIN}" stroke-width="{STROKE}"/>'
        + place_icon("reset", CREAM, 80, 80, 240))
    svg("levels_page", 680, 680, panel(680, 680))
    svg("levels_panel", 120, 120, f'<g filter="url(#shadow)">{rrect(4, 4, 112, 108, fill="url(#paper)", stroke=DARK)}</g>'
        f'<rect x="13" y="13" width="94" height="90" rx="{RADIUS - 6}" fill="none" stroke="{PAPER_DEEP}" stroke-width="3"/>')
    svg("tips_level", 120, 120, f'<g filter="url(#shadow)">{rrect(4, 4, 112, 108, fill="url(#accent)", stroke=RED_DEEP)}</g>'
        + place_icon("bulb", CREAM, 24, 18, 72))
    gw, gh = 30, 46
    glyphs = "".join(centred_text(i * gw + gw / 2, gh / 2, ch, 40, DARK) for i, ch in enumerate("0123456789:"))
    svg("levels_digitals", 11 * gw, gh, glyphs)


# ---- main menu -----------------------------------------------------------------------------------

def make_ropes():
    rope = (f'<pattern id="twist" width="40" height="16" patternUnits="userSpaceOnUse">'
            f'<rect width="40" height="16" fill="#b98a5a"/><path d="M0 12 L40 -4 M0 28 L40 12" stroke="#8a5a2b" stroke-width="5"/></pattern>')
    svg("rope_top", 40, 120, f'<rect x="14" y="0" width="12" height="120" rx="6" fill="url(#twist)" stroke="{DARK}" stroke-width="2"/>', rope)
    svg("rope_middle", 40, 64, f'<rect x="14" y="0" width="12" height="64" rx="6" fill="url(#twist)" stroke="{DARK}" stroke-width="2"/>', rope)


LANGS = {"en": {"family": FONT, "title": "GRIDVANE", "sub": "SUDOKU", "classic": "Classic", "limit": "Time Attack", "marathon": "Marathon"},
         "cn": {"family": CJK, "title": "格风数独", "sub": "GRIDVANE", "classic": "经典模式", "limit": "限时模式", "marathon": "马拉松"}}


def sign(name, label, family, gray=False, lock=False):
    w, h = 420, 132
    fill = "url(#accentGrey)" if gray else "url(#accent)"
    stroke = "#7e7368" if gray else RED_DEEP
    ink = "#f4efe9" if gray else CREAM
    size = 50 if family == FONT else 46
    body = (f'<circle cx="{w / 2}" cy="14" r="7" fill="{DARK}"/>'
            f'<g filter="url(#shadow)">{rrect(4, 12, w - 8, h - 22, r=RADIUS + 6, fill=fill, stroke=stroke)}</g>'
            f'<rect x="20" y="18" width="{w - 40}" height="34" rx="12" fill="#fff" fill-opacity="0.2"/>'
            + centred_text(w / 2 + (22 if lock else 0), 12 + (h - 22) / 2 - 2, label, size, ink, family=family,
                           extra=f'stroke="{MAIN if not gray else "#6e645a"}" stroke-width="4" paint-order="stroke"'))
    if lock:
        body += place_icon("lock", ink, 34, 40, 48)
    svg(name, w, h, body)


def make_localized():
    for suf, t in LANGS.items():
        fam = t["family"]
        w, h = 620, 210
        title_size = 96 if fam == FONT else 100
        body = (f'<g filter="url(#shadow)">{rrect(6, 6, w - 12, h - 20, r=RADIUS + 12, fill="url(#dark)", stroke=MAIN)}</g>'
                f'<rect x="18" y="18" width="{w - 36}" height="{h - 44}" rx="{RADIUS + 4}" fill="none" stroke="{AMBER}" stroke-width="3"/>'
                + centred_text(w / 2, 86, t["title"], title_size, GOLD, family=fam,
                               extra=f'stroke="{MAIN}" stroke-width="6" paint-order="stroke" letter-spacing="4"')
                + centred_text(w / 2, 152, t["sub"], 34, CREAM, family=FONT, weight="normal", extra='letter-spacing="14"'))
        svg(f"main_title_{suf}", w, h, body)
        sign(f"classic_plus_{suf}", t["classic"], fam)
        sign(f"limit_gray_plus_{suf}", t["limit"], fam)
        sign(f"limit_locked_plus_{suf}", t["limit"], fam, gray=True, lock=True)
        sign(f"marathon_plus_{suf}", t["marathon"], fam)
        sign(f"marathon_gray_plus_{suf}", t["marathon"], fam, gray=True, lock=True)


# ---- background ----------------------------------------------------------------------------------

def make_background():
    w, h = 820, 1824
    grad = (f'<radialGradient id="bg" cx="0.5" cy="0.38" r="0.8"><stop offset="0" stop-color="#fff6e8"/>'
            f'<stop offset="0.7" stop-color="#f3dfc4"/><stop offset="1" stop-color="#e4c6a2"/></radialGradient>')
    step = 82
    lines = []
    for k in range(0, w // step + 2):
        sw = 3 if k % 3 == 0 else 1.2
        lines.append(f'<path d="M{k * step - 1} 0 L{k * step - 1} {h}" stroke-width="{sw}"/>')
    for k in range(0, h // step + 2):
        sw = 3 if k % 3 == 0 else 1.2
        lines.append(f'<path d="M0 {k * step + 7} L{w} {k * step + 7}" stroke-width="{sw}"/>')
    vanes = ""
    for (cx, cy, r, a) in ((120, 260, 200, 10), (720, 1500, 260, 40), (690, 420, 120, 70), (160, 1620, 140, 20)):
        blades = "".join(f'<path d="M0 0 L0 {-r} Q{r * 0.38} {-r * 0.7} {r * 0.25} {-r * 0.08} Z" transform="rotate({a + 72 * k})"/>' for k in range(5))
        vanes += f'<g transform="translate({cx} {cy})" fill="{RED}" fill-opacity="0.05">{blades}</g>'
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<g stroke="{LIGHT}" stroke-opacity="0.22" fill="none">{"".join(lines)}</g>' + vanes)
    svg("main_bg", w, h, body, grad)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    make_board()
    make_digit_strips()
    make_cell_pictures()
    make_picker()
    make_buttons()
    make_items()
    make_marks()
    make_timer()
    make_panels()
    make_chapters()
    make_ropes()
    make_localized()
    make_background()
    print(f"wrote {len(written)} sources to {os.path.relpath(OUT, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
