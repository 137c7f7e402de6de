#!/usr/bin/env python3
"""Draws every guest and character as SVG from a short list of parts, so new guests are cheap
and every figure shares one style.

    python3 Tools/make-figures.py            writes Content/Art/Guests, Characters and Events/scream-calm.svg
    python3 Tools/make-figures.py --out DIR  writes them under DIR instead

Input: Tools/figures/guests.json (one entry per guest: "stem", "parts", "photo", "tell") and
Tools/figures/characters.json ("stem", "parts" or "group"). A guest gets <stem>.svg, the whole
figure at the window (400 x 700), and <stem>-photo.svg, the passport's head and shoulders
(300 x 360), drawn from the parts with the entry's "photo" laid over them. Only shapes, paths and
transforms are used: the engine's SVG reader draws nothing else. Python 3 standard library only;
the same input always gives the same bytes.
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIGURES = os.path.join(ROOT, "Tools", "figures")
ART = os.path.join(ROOT, "Content", "Art")

INK = "#2a2230"
SKINS = {"pale": "#f6dcc4", "light": "#f1c9a5", "tan": "#d9a877", "brown": "#a8714a",
         "dark": "#6e4630", "olive": "#cfae7e"}

PART_KEYS = {"head", "skin", "hair", "hairColour", "eyes", "brows", "mouth", "clothes",
             "clothesColour", "accentColour", "trousers", "accessories", "blush", "background"}
HEADS = {"round", "oval", "square", "long", "cat", "dog", "frog", "goose", "hamster"}
HAIRS = {"none", "short", "long", "bob", "spiky", "bun", "mohawk", "curly", "ponytail", "side",
         "bald"}
EYES = {"dot", "wide", "sleepy", "wink", "lashes", "small"}
BROWS = {"none", "flat", "arched", "angry", "worried", "thick"}
MOUTHS = {"smile", "grin", "flat", "open", "smirk", "frown", "beak"}
CLOTHES = {"tee", "hoodie", "suit", "dress", "jacket", "stripes", "sweater", "overalls", "fur"}
ACCESSORIES = {"glasses", "shades", "hat", "cap", "earrings", "scarf", "headphones", "moustache",
               "beard", "camera", "bow", "crown", "phone", "tie", "mic", "freckles", "catears",
               "bag", "flower", "beanie", "stubble", "scar"}


def colour(value, default):
    return SKINS.get(value, value) if value else default


def darker(hex_colour, k=0.72):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def check_parts(parts, where):
    """Refuses unknown keys and values with one line naming the entry and the field."""
    problems = []
    for key in parts:
        if key not in PART_KEYS:
            problems.append("%s: unknown part \"%s\"" % (where, key))
    for key, allowed in (("head", HEADS), ("hair", HAIRS), ("eyes", EYES), ("brows", BROWS),
                         ("mouth", MOUTHS), ("clothes", CLOTHES)):
        if key in parts and parts[key] not in allowed:
            problems.append("%s: %s: unknown value \"%s\"" % (where, key, parts[key]))
    for a in parts.get("accessories", []):
        if a not in ACCESSORIES:
            problems.append("%s: accessories: unknown value \"%s\"" % (where, a))
    return problems


class Canvas:
    def __init__(self):
        self.lines = []

    def add(self, element):
        self.lines.append("  " + element)

    def text(self, width, height):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (width, height, width, height))
        return "\n".join([head] + self.lines + ["</svg>"]) + "\n"


# Every drawing function works in the figure's own frame: 400 wide, head centred at (200, 165),
# shoulders at y 270, feet at y 660. The photo reuses the same drawing, scaled and moved.


def head_outline(c, p, skin):
    head = p.get("head", "round")
    line = 'stroke="%s" stroke-width="6"' % INK
    if head == "oval":
        c.add('<ellipse cx="200" cy="165" rx="92" ry="110" fill="%s" %s/>' % (skin, line))
    elif head == "square":
        c.add('<rect x="102" y="62" width="196" height="206" rx="46" fill="%s" %s/>' % (skin, line))
    elif head == "long":
        c.add('<ellipse cx="200" cy="160" rx="80" ry="120" fill="%s" %s/>' % (skin, line))
    elif head == "cat":
        c.add('<polygon points="112,120 124,30 182,78" fill="%s" %s/>' % (skin, line))
        c.add('<polygon points="288,120 276,30 218,78" fill="%s" %s/>' % (skin, line))
        c.add('<polygon points="126,98 132,56 164,80" fill="#f3a6b8"/>')
        c.add('<polygon points="274,98 268,56 236,80" fill="#f3a6b8"/>')
        c.add('<circle cx="200" cy="170" r="100" fill="%s" %s/>' % (skin, line))
    elif head == "dog":
        ear = darker(skin, 0.6)
        c.add('<circle cx="200" cy="165" r="100" fill="%s" %s/>' % (skin, line))
        c.add('<ellipse cx="98" cy="160" rx="34" ry="78" fill="%s" %s transform="rotate(14 98 160)"/>'
              % (ear, line))
        c.add('<ellipse cx="302" cy="160" rx="34" ry="78" fill="%s" %s transform="rotate(-14 302 160)"/>'
              % (ear, line))
    elif head == "frog":
        c.add('<circle cx="148" cy="96" r="40" fill="%s" %s/>' % (skin, line))
        c.add('<circle cx="252" cy="96" r="40" fill="%s" %s/>' % (skin, line))
        c.add('<ellipse cx="200" cy="178" rx="118" ry="88" fill="%s" %s/>' % (skin, line))
        c.add('<ellipse cx="148" cy="98" rx="28" ry="28" fill="#ffffff"/>')
        c.add('<ellipse cx="252" cy="98" rx="28" ry="28" fill="#ffffff"/>')
    elif head == "goose":
        c.add('<ellipse cx="200" cy="150" rx="84" ry="104" fill="%s" %s/>' % (skin, line))
    elif head == "hamster":
        for x in (118, 282):
            c.add('<circle cx="%d" cy="78" r="30" fill="%s" %s/>' % (x, skin, line))
            c.add('<circle cx="%d" cy="78" r="15" fill="#f3a6b8"/>' % x)
        c.add('<ellipse cx="200" cy="175" rx="112" ry="98" fill="%s" %s/>' % (skin, line))
        c.add('<ellipse cx="200" cy="215" rx="70" ry="44" fill="#fbead2"/>')
    else:
        c.add('<circle cx="200" cy="165" r="100" fill="%s" %s/>' % (skin, line))


def hair_back(c, p):
    hair, col = p.get("hair", "short"), p.get("hairColour", "#4a3020")
    if hair == "long":
        c.add('<path d="M92 160 Q84 40 200 44 Q316 40 308 160 L318 330 Q200 360 82 330 Z" fill="%s"/>' % col)
    elif hair == "bob":
        c.add('<path d="M88 170 Q82 44 200 46 Q318 44 312 170 L314 250 Q200 270 86 250 Z" fill="%s"/>' % col)
    elif hair == "ponytail":
        c.add('<path d="M286 110 Q372 130 346 300 Q330 220 290 170 Z" fill="%s"/>' % col)
    elif hair == "curly":
        for x, y in ((100, 120), (110, 70), (150, 44), (200, 36), (250, 44), (290, 70), (300, 120),
                     (92, 170), (308, 170)):
            c.add('<circle cx="%d" cy="%d" r="40" fill="%s"/>' % (x, y, col))
    elif hair == "bun":
        c.add('<circle cx="200" cy="46" r="40" fill="%s"/>' % col)


def hair_front(c, p):
    hair, col = p.get("hair", "short"), p.get("hairColour", "#4a3020")
    if hair in ("none", "bald") or p.get("head") in ("cat", "dog", "frog", "goose", "hamster"):
        if hair == "bald":
            c.add('<path d="M150 92 Q176 80 196 88" stroke="#ffffff" stroke-opacity="0.6" '
                  'stroke-width="8" fill="none" stroke-linecap="round"/>')
        return
    if hair == "short":
        c.add('<path d="M100 140 Q96 54 200 56 Q304 54 300 140 Q270 96 200 98 Q130 96 100 140 Z" fill="%s"/>' % col)
    elif hair == "side":
        c.add('<path d="M100 150 Q92 52 200 54 Q310 52 302 128 Q240 74 130 112 Q112 124 100 150 Z" fill="%s"/>' % col)
    elif hair == "spiky":
        c.add('<path d="M100 140 L104 72 L130 96 L140 40 L170 84 L200 30 L226 84 L262 40 L270 96 '
              'L298 72 L300 140 Q250 100 200 104 Q150 100 100 140 Z" fill="%s"/>' % col)
    elif hair == "mohawk":
        c.add('<path d="M176 100 L170 20 L200 8 L230 20 L224 100 Z" fill="%s"/>' % col)
    elif hair in ("long", "bob", "ponytail", "bun"):
        c.add('<path d="M98 150 Q96 52 200 54 Q304 52 302 150 Q288 90 220 86 Q190 120 98 150 Z" fill="%s"/>' % col)
    elif hair == "curly":
        for x in (130, 170, 210, 250, 280):
            c.add('<circle cx="%d" cy="78" r="26" fill="%s"/>' % (x, col))


def eyes(c, p):
    kind = p.get("eyes", "dot")
    head = p.get("head", "round")
    y = 100 if head == "frog" else 160
    if head == "goose":
        y = 140
    for x in (160, 240) if head != "frog" else (148, 252):
        if kind == "wide":
            c.add('<circle cx="%d" cy="%d" r="21" fill="#ffffff" stroke="%s" stroke-width="4"/>' % (x, y, INK))
            c.add('<circle cx="%d" cy="%d" r="10" fill="%s"/>' % (x + 3, y + 2, INK))
        elif kind == "sleepy":
            c.add('<path d="M%d %d Q%d %d %d %d" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
                  % (x - 16, y, x, y + 12, x + 16, y, INK))
        elif kind == "wink" and x > 200:
            c.add('<path d="M%d %d Q%d %d %d %d" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
                  % (x - 16, y + 4, x, y - 10, x + 16, y + 4, INK))
        elif kind == "small":
            c.add('<circle cx="%d" cy="%d" r="8" fill="%s"/>' % (x, y, INK))
        else:
            c.add('<circle cx="%d" cy="%d" r="13" fill="%s"/>' % (x, y, INK))
            c.add('<circle cx="%d" cy="%d" r="4" fill="#ffffff"/>' % (x + 4, y - 4))
            if kind == "lashes":
                side = -1 if x < 200 else 1
                c.add('<path d="M%d %d L%d %d M%d %d L%d %d" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                      % (x + side * 10, y - 10, x + side * 22, y - 20, x + side * 14, y - 2, x + side * 26,
                         y - 6, INK))


def brows(c, p):
    kind = p.get("brows", "flat")
    if kind == "none" or p.get("head") in ("frog", "goose"):
        return
    col = p.get("hairColour", INK) if p.get("hair") not in ("none", "bald", None) else INK
    if p.get("head") in ("cat", "dog"):
        col = INK
    width = 12 if kind == "thick" else 7
    shapes = {"flat": ((138, 128, 182, 128), (218, 128, 262, 128)),
              "angry": ((138, 118, 184, 134), (216, 134, 262, 118)),
              "worried": ((138, 134, 184, 120), (216, 120, 262, 134)),
              "thick": ((136, 126, 184, 124), (216, 124, 264, 126))}
    if kind == "arched":
        for x in (160, 240):
            c.add('<path d="M%d 130 Q%d 110 %d 130" stroke="%s" stroke-width="%d" fill="none" stroke-linecap="round"/>'
                  % (x - 22, x, x + 22, col, width))
        return
    for x1, y1, x2, y2 in shapes.get(kind, shapes["flat"]):
        c.add('<path d="M%d %d L%d %d" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
              % (x1, y1, x2, y2, col, width))


def nose_and_mouth(c, p, skin):
    head = p.get("head", "round")
    kind = p.get("mouth", "smile")
    if head == "goose":
        c.add('<path d="M160 182 Q200 160 240 182 L200 236 Z" fill="#f29a2e" stroke="%s" stroke-width="5"/>' % INK)
        return
    if head in ("cat", "dog", "hamster"):
        c.add('<ellipse cx="200" cy="196" rx="%d" ry="12" fill="%s"/>' % (18 if head == "dog" else 11,
                                                                          "#2a2230" if head == "dog" else "#e3708d"))
        if head == "cat":
            for y, dy in ((198, -8), (208, 0), (218, 8)):
                c.add('<path d="M150 %d L96 %d M250 %d L304 %d" stroke="%s" stroke-width="3"/>'
                      % (y, y + dy, y, y + dy, INK))
    else:
        c.add('<path d="M200 170 Q190 196 204 198" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>'
              % darker(skin, 0.6))
    y = 226 if head not in ("frog",) else 212
    if kind == "grin":
        c.add('<path d="M156 %d Q200 %d 244 %d Z" fill="%s"/>' % (y - 6, y + 44, y - 6, INK))
        c.add('<path d="M164 %d L236 %d L232 %d L168 %d Z" fill="#ffffff"/>' % (y - 4, y - 4, y + 6, y + 6))
    elif kind == "flat":
        c.add('<path d="M172 %d L228 %d" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (y, y, INK))
    elif kind == "open":
        c.add('<ellipse cx="200" cy="%d" rx="20" ry="24" fill="%s"/>' % (y + 4, INK))
        c.add('<ellipse cx="200" cy="%d" rx="12" ry="8" fill="#e3708d"/>' % (y + 16))
    elif kind == "smirk":
        c.add('<path d="M170 %d Q214 %d 238 %d" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
              % (y + 4, y + 10, y - 12, INK))
    elif kind == "frown":
        c.add('<path d="M168 %d Q200 %d 232 %d" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
              % (y + 12, y - 14, y + 12, INK))
    else:
        c.add('<path d="M162 %d Q200 %d 238 %d" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
              % (y - 8, y + 26, y - 8, INK))


def blush(c, p):
    if p.get("blush"):
        c.add('<ellipse cx="136" cy="200" rx="18" ry="10" fill="#ff6f8e" fill-opacity="0.45"/>')
        c.add('<ellipse cx="264" cy="200" rx="18" ry="10" fill="#ff6f8e" fill-opacity="0.45"/>')


def body(c, p, skin, legs):
    style = p.get("clothes", "tee")
    main = p.get("clothesColour", "#3b7dd8")
    accent = p.get("accentColour", "#ffffff")
    trousers = p.get("trousers", "#34344a")
    line = 'stroke="%s" stroke-width="6"' % INK
    if legs:
        c.add('<ellipse cx="200" cy="680" rx="150" ry="18" fill="#000000" fill-opacity="0.25"/>')
        if style == "dress":
            c.add('<rect x="142" y="540" width="38" height="116" rx="14" fill="%s" %s/>' % (skin, line))
            c.add('<rect x="220" y="540" width="38" height="116" rx="14" fill="%s" %s/>' % (skin, line))
        else:
            c.add('<rect x="124" y="520" width="66" height="140" rx="20" fill="%s" %s/>' % (trousers, line))
            c.add('<rect x="210" y="520" width="66" height="140" rx="20" fill="%s" %s/>' % (trousers, line))
        c.add('<ellipse cx="152" cy="664" rx="42" ry="16" fill="%s"/>' % INK)
        c.add('<ellipse cx="248" cy="664" rx="42" ry="16" fill="%s"/>' % INK)
    c.add('<rect x="176" y="236" width="48" height="60" fill="%s"/>' % skin)
    # Arms first, so the torso overlaps their shoulders.
    sleeve = main if style not in ("overalls", "tee", "dress") else (main if style != "overalls" else accent)
    c.add('<rect x="62" y="292" width="56" height="230" rx="28" fill="%s" %s/>' % (sleeve, line))
    c.add('<rect x="282" y="292" width="56" height="230" rx="28" fill="%s" %s/>' % (sleeve, line))
    c.add('<circle cx="90" cy="530" r="26" fill="%s" %s/>' % (skin, line))
    c.add('<circle cx="310" cy="530" r="26" fill="%s" %s/>' % (skin, line))
    if style == "dress":
        c.add('<path d="M120 290 Q200 268 280 290 L322 560 Q200 590 78 560 Z" fill="%s" %s/>' % (main, line))
        c.add('<path d="M112 420 L288 420" stroke="%s" stroke-width="14"/>' % accent)
        return
    c.add('<path d="M104 300 Q200 262 296 300 L290 540 Q200 556 110 540 Z" fill="%s" %s/>' % (main, line))
    if style == "hoodie":
        c.add('<path d="M146 282 Q200 330 254 282" stroke="%s" stroke-width="14" fill="none"/>' % darker(main))
        c.add('<rect x="150" y="440" width="100" height="56" rx="18" fill="%s"/>' % darker(main))
        c.add('<path d="M182 300 L178 360 M218 300 L222 360" stroke="%s" stroke-width="5"/>' % accent)
    elif style in ("suit", "jacket"):
        shirt = accent if style == "suit" else "#f4f1e8"
        c.add('<polygon points="168,280 232,280 214,420 186,420" fill="%s"/>' % shirt)
        c.add('<path d="M160 282 L200 400 L150 330 Z M240 282 L200 400 L250 330 Z" fill="%s"/>' % darker(main))
        if style == "jacket":
            c.add('<circle cx="200" cy="450" r="7" fill="%s"/><circle cx="200" cy="490" r="7" fill="%s"/>'
                  % (INK, INK))
    elif style == "stripes":
        for y in (330, 380, 430, 480):
            c.add('<path d="M110 %d L290 %d" stroke="%s" stroke-width="18"/>' % (y, y, accent))
    elif style == "sweater":
        c.add('<path d="M150 290 Q200 320 250 290" stroke="%s" stroke-width="16" fill="none"/>' % darker(main))
        for x in (150, 200, 250):
            c.add('<polygon points="%d,380 %d,400 %d,420 %d,400" fill="%s"/>' % (x, x + 18, x, x - 18, accent))
    elif style == "overalls":
        c.add('<rect x="140" y="360" width="120" height="180" rx="14" fill="%s" %s/>' % (accent, line))
        c.add('<path d="M150 300 L160 370 M250 300 L240 370" stroke="%s" stroke-width="12"/>' % accent)
    elif style == "fur":
        for x in (130, 170, 210, 250):
            c.add('<path d="M%d 320 Q%d 350 %d 380" stroke="%s" stroke-width="6" fill="none"/>'
                  % (x, x + 14, x, darker(main, 0.85)))
    else:
        c.add('<path d="M160 284 Q200 312 240 284" stroke="%s" stroke-width="8" fill="none"/>' % darker(main))
        if accent != "#ffffff":
            c.add('<circle cx="200" cy="400" r="34" fill="%s"/>' % accent)


def accessories_under(c, p):
    a = p.get("accessories", [])
    if "scarf" in a:
        col = p.get("accentColour", "#d94c4c")
        c.add('<rect x="140" y="262" width="120" height="44" rx="20" fill="%s" stroke="%s" stroke-width="5"/>'
              % (col, INK))
        c.add('<rect x="214" y="290" width="34" height="100" rx="12" fill="%s" stroke="%s" stroke-width="5"/>'
              % (col, INK))
    if "tie" in a:
        c.add('<polygon points="190,292 210,292 220,400 200,430 180,400" fill="#c0392b" stroke="%s" stroke-width="4"/>'
              % INK)
    if "camera" in a:
        c.add('<rect x="140" y="360" width="120" height="82" rx="12" fill="#39394a" stroke="%s" stroke-width="5"/>'
              % INK)
        c.add('<circle cx="200" cy="401" r="28" fill="#8fb6e6" stroke="%s" stroke-width="6"/>' % INK)
        c.add('<rect x="228" y="350" width="24" height="14" fill="#e23c3c"/>')
        c.add('<path d="M150 300 L170 360 M250 300 L230 360" stroke="%s" stroke-width="5"/>' % INK)
    if "bag" in a:
        c.add('<path d="M120 296 L268 470" stroke="#7a4a2a" stroke-width="10"/>')
        c.add('<rect x="240" y="450" width="70" height="56" rx="10" fill="#9c6434" stroke="%s" stroke-width="5"/>'
              % INK)
    if "phone" in a:
        c.add('<rect x="292" y="440" width="40" height="70" rx="8" fill="#20202a" stroke="%s" stroke-width="4"/>'
              % INK)
        c.add('<rect x="298" y="448" width="28" height="46" fill="#7fd6ff"/>')
    if "mic" in a:
        c.add('<rect x="80" y="440" width="18" height="70" fill="#3a3a3a"/>')
        c.add('<circle cx="89" cy="436" r="18" fill="#9a9aa6" stroke="%s" stroke-width="4"/>' % INK)
    if "flower" in a:
        c.add('<circle cx="250" cy="330" r="16" fill="#ff7fb0"/><circle cx="250" cy="330" r="7" fill="#ffd84a"/>')


def accessories_face(c, p):
    a = p.get("accessories", [])
    if "freckles" in a:
        for x, y in ((140, 196), (150, 206), (132, 208), (260, 196), (250, 206), (268, 208)):
            c.add('<circle cx="%d" cy="%d" r="3.5" fill="#a0603a"/>' % (x, y))
    if "stubble" in a:
        c.add('<path d="M130 220 Q200 300 270 220 Q250 262 200 266 Q150 262 130 220 Z" fill="%s" fill-opacity="0.35"/>'
              % INK)
    if "scar" in a:
        c.add('<path d="M236 132 L256 176 M236 148 L252 142 M242 162 L258 156" stroke="#a1403a" stroke-width="4"/>')
    if "beard" in a:
        col = p.get("hairColour", "#4a3020")
        c.add('<path d="M110 190 Q112 300 200 300 Q288 300 290 190 Q270 248 200 250 Q130 248 110 190 Z" fill="%s"/>'
              % col)
    if "moustache" in a:
        col = p.get("hairColour", "#3a2418") if p.get("hair") not in ("bald", "none") else "#3a2418"
        c.add('<path d="M200 204 Q176 196 152 218 Q178 212 200 214 Q222 212 248 218 Q224 196 200 204 Z" '
              'fill="%s" stroke="%s" stroke-width="3"/>' % (col, INK))
    if "glasses" in a:
        c.add('<circle cx="160" cy="160" r="27" fill="#ffffff" fill-opacity="0.2" stroke="%s" stroke-width="6"/>' % INK)
        c.add('<circle cx="240" cy="160" r="27" fill="#ffffff" fill-opacity="0.2" stroke="%s" stroke-width="6"/>' % INK)
        c.add('<path d="M187 158 L213 158 M133 156 L104 146 M267 156 L296 146" stroke="%s" stroke-width="6"/>' % INK)
    if "shades" in a:
        c.add('<rect x="124" y="140" width="68" height="40" rx="14" fill="#16161c"/>')
        c.add('<rect x="208" y="140" width="68" height="40" rx="14" fill="#16161c"/>')
        c.add('<path d="M190 152 L210 152 M126 150 L102 142 M274 150 L298 142" stroke="#16161c" stroke-width="7"/>')
        c.add('<path d="M136 150 L156 150" stroke="#ffffff" stroke-opacity="0.5" stroke-width="5"/>')
    if "earrings" in a:
        c.add('<circle cx="102" cy="214" r="10" fill="#f5c542" stroke="%s" stroke-width="3"/>' % INK)
        c.add('<circle cx="298" cy="214" r="10" fill="#f5c542" stroke="%s" stroke-width="3"/>' % INK)


def accessories_top(c, p):
    a = p.get("accessories", [])
    accent = p.get("accentColour", "#d94c4c")
    if "headphones" in a:
        c.add('<path d="M96 170 Q96 40 200 40 Q304 40 304 170" stroke="%s" stroke-width="16" fill="none"/>' % INK)
        c.add('<rect x="80" y="140" width="36" height="70" rx="14" fill="%s" stroke="%s" stroke-width="5"/>'
              % (accent, INK))
        c.add('<rect x="284" y="140" width="36" height="70" rx="14" fill="%s" stroke="%s" stroke-width="5"/>'
              % (accent, INK))
    if "hat" in a:
        c.add('<ellipse cx="200" cy="84" rx="136" ry="24" fill="#3a3244" stroke="%s" stroke-width="5"/>' % INK)
        c.add('<path d="M132 84 L142 10 Q200 -4 258 10 L268 84 Z" fill="#3a3244" stroke="%s" stroke-width="5"/>' % INK)
        c.add('<rect x="136" y="56" width="128" height="18" fill="%s"/>' % accent)
    if "cap" in a:
        c.add('<path d="M104 112 Q104 40 200 40 Q296 40 296 112 Z" fill="%s" stroke="%s" stroke-width="5"/>'
              % (accent, INK))
        c.add('<path d="M200 106 L330 110 Q326 128 290 124 L200 120 Z" fill="%s" stroke="%s" stroke-width="5"/>'
              % (darker(accent), INK))
    if "beanie" in a:
        c.add('<path d="M100 120 Q100 30 200 30 Q300 30 300 120 Z" fill="%s" stroke="%s" stroke-width="5"/>'
              % (accent, INK))
        c.add('<rect x="94" y="100" width="212" height="30" rx="12" fill="%s" stroke="%s" stroke-width="5"/>'
              % (darker(accent), INK))
        c.add('<circle cx="200" cy="26" r="20" fill="#ffffff" stroke="%s" stroke-width="4"/>' % INK)
    if "crown" in a:
        c.add('<polygon points="140,80 140,30 170,56 200,20 230,56 260,30 260,80" fill="#f5c542" stroke="%s" '
              'stroke-width="5"/>' % INK)
    if "bow" in a:
        c.add('<path d="M262 72 L232 52 L232 92 Z M262 72 L292 52 L292 92 Z" fill="%s" stroke="%s" stroke-width="4"/>'
              % (accent, INK))
        c.add('<circle cx="262" cy="72" r="9" fill="%s"/>' % darker(accent))
    if "catears" in a:
        c.add('<path d="M110 100 Q200 40 290 100" stroke="%s" stroke-width="8" fill="none"/>' % INK)
        c.add('<polygon points="118,96 128,26 170,66" fill="#f2f2f2" stroke="%s" stroke-width="5"/>' % INK)
        c.add('<polygon points="282,96 272,26 230,66" fill="#f2f2f2" stroke="%s" stroke-width="5"/>' % INK)


def draw(c, p, legs):
    skin = colour(p.get("skin"), SKINS["light"])
    body(c, p, skin, legs)
    accessories_under(c, p)
    hair_back(c, p)
    head_outline(c, p, skin)
    blush(c, p)
    eyes(c, p)
    brows(c, p)
    nose_and_mouth(c, p, skin)
    accessories_face(c, p)
    hair_front(c, p)
    accessories_top(c, p)


def figure_svg(parts):
    c = Canvas()
    draw(c, parts, legs=True)
    return c.text(400, 700)


def photo_svg(parts):
    """The passport picture: the same drawing from the chest up, on the photo's own backdrop."""
    c = Canvas()
    c.add('<rect width="300" height="360" fill="%s"/>' % parts.get("background", "#dfe6ee"))
    c.add('<g transform="translate(-10 18) scale(0.8)">')
    inner = Canvas()
    draw(inner, parts, legs=False)
    c.lines.extend("  " + line for line in inner.lines)
    c.add('</g>')
    c.add('<rect x="4" y="4" width="292" height="352" fill="none" stroke="#9aa6b4" stroke-width="8"/>')
    return c.text(300, 360)


def photo_parts(entry):
    merged = dict(entry["parts"])
    merged.update(entry.get("photo") or {})
    return merged


def group_svg(members):
    """Several figures side by side in one 400 x 700 picture, later ones in front."""
    c = Canvas()
    c.add('<ellipse cx="200" cy="680" rx="190" ry="18" fill="#000000" fill-opacity="0.3"/>')
    for m in members:
        c.add('<g transform="translate(%s %s) scale(%s)">' % (m["x"], m["y"], m["scale"]))
        inner = Canvas()
        draw(inner, m["parts"], legs=True)
        c.lines.extend("  " + line for line in inner.lines[1:])  # each member's own shadow dropped
        c.add('</g>')
    return c.text(400, 700)


def calm_scream_svg():
    """The calm mode's picture in place of the scream: the stairwell creature sitting quietly
    with its eyes shut, on a dim night blue, with nothing bright or sudden in it."""
    c = Canvas()
    c.add('<rect x="0" y="0" width="1080" height="1920" fill="#1c2436"/>')
    for x, y, r in ((170, 260, 6), (880, 340, 5), (300, 520, 4), (760, 180, 4), (940, 700, 5),
                    (120, 880, 4), (980, 1240, 4), (90, 1500, 5)):
        c.add('<circle cx="%d" cy="%d" r="%d" fill="#5d6b86"/>' % (x, y, r))
    c.add('<ellipse cx="540" cy="1560" rx="380" ry="40" fill="#000000" fill-opacity="0.25"/>')
    c.add('<path d="M230 1560 Q210 1180 330 1040 Q540 860 750 1040 Q870 1180 850 1560 Z" fill="#5b4a78"/>')
    c.add('<ellipse cx="540" cy="930" rx="250" ry="230" fill="#b9a6d6"/>')
    c.add('<path d="M330 800 L360 640 L440 740 Z" fill="#b9a6d6"/>')
    c.add('<path d="M640 740 L720 640 L750 800 Z" fill="#b9a6d6"/>')
    for x in (450, 630):
        c.add('<path d="M%d 920 Q%d 950 %d 920" stroke="#3a2f4d" stroke-width="14" fill="none" '
              'stroke-linecap="round"/>' % (x - 45, x, x + 45))
    c.add('<path d="M500 1030 Q540 1055 580 1030" stroke="#3a2f4d" stroke-width="12" fill="none" '
          'stroke-linecap="round"/>')
    c.add('<path d="M300 1300 Q420 1400 540 1330 Q660 1400 780 1300" stroke="#b9a6d6" '
          'stroke-width="40" fill="none" stroke-linecap="round"/>')
    return c.text(1080, 1920)


def load(name):
    with open(os.path.join(FIGURES, name), encoding="utf-8") as f:
        return json.load(f)


def check(guests, characters):
    problems = []
    stems = set()
    for i, g in enumerate(guests):
        where = "guests.json[%d] %s" % (i, g.get("stem"))
        if set(g) != {"stem", "parts", "photo", "tell"}:
            problems.append("%s: keys must be stem, parts, photo, tell" % where)
            continue
        if g["stem"] in stems:
            problems.append("%s: stem used twice" % where)
        stems.add(g["stem"])
        problems += check_parts(g["parts"], where + " parts")
        problems += check_parts(g["photo"], where + " photo")
        tell = g["tell"]
        if tell is not None and (tell.get("kind") not in ("photo", "place", "purpose", "name", "card")
                                 or not tell.get("en") or not tell.get("ru")):
            problems.append("%s: tell needs a kind and texts in en and ru" % where)
    for i, ch in enumerate(characters):
        where = "characters.json[%d] %s" % (i, ch.get("stem"))
        for m in ch.get("group", [{"parts": ch.get("parts", {})}]):
            problems += check_parts(m["parts"], where)
    return problems


def render_all():
    """Every file this script writes: relative path under Content/Art -> SVG text."""
    guests, characters = load("guests.json"), load("characters.json")
    problems = check(guests, characters)
    if problems:
        sys.exit("\n".join(problems))
    files = {}
    for g in guests:
        files["Guests/%s.svg" % g["stem"]] = figure_svg(g["parts"])
        files["Guests/%s-photo.svg" % g["stem"]] = photo_svg(photo_parts(g))
    for ch in characters:
        text = group_svg(ch["group"]) if "group" in ch else figure_svg(ch["parts"])
        files["Characters/%s.svg" % ch["stem"]] = text
    files["Events/scream-calm.svg"] = calm_scream_svg()
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ART, help="folder that receives Guests/ and Characters/")
    args = parser.parse_args()
    files = render_all()
    for rel, text in sorted(files.items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("%d pictures written to %s" % (len(files), args.out))


if __name__ == "__main__":
    main()
