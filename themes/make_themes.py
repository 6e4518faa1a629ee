#!/usr/bin/env python3
"""Writes the look themes "Default" and "DarkMode": theme.ini, the SVG pictures and
the PNG pictures of the connection style choices."""
import os, subprocess, sys

# Run from anywhere: the themes are written next to this script (or into the
# folder given as the first argument). The raster pictures need ImageMagick.
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

# The named colours of QVEXThemeSettings (section "Colours"): (name, light rgba, dark rgba). Every value distinct within a theme.
NAMED = [
 ("canvasColor", (237,239,243,255), (37,39,43,255)),
 ("canvasPopupBorderColor", (182,188,198,255), (86,92,102,255)),
 ("invalidTooltipRed", (204,41,41,255), (240,96,96,255)),
 ("webPageBackgroundColor", (255,255,255,255), (30,32,36,255)),
 ("hintTextColor", (128,130,136,255), (150,154,160,255)),
 ("quickAddBorderColor", (120,140,172,255), (98,118,150,255)),
 ("quickAddThemeColor", (58,110,222,255), (96,146,250,255)),
 ("quickAddBackgroundColor", (250,251,253,255), (44,47,52,255)),
 ("quickAddHandleColor", (201,206,216,255), (72,77,86,255)),
 ("quickAddHeaderColor", (234,238,245,255), (52,56,63,255)),
 ("quickAddTableCaptionColor", (90,97,111,255), (180,186,196,255)),
 ("messageBannerWarningBackgroundColor", (255,243,205,255), (92,76,30,255)),
 ("messageBannerErrorBackgroundColor", (250,216,216,255), (102,40,40,255)),
 ("diffAddedHighlightColour", (52,168,83,160), (70,190,104,160)),
 ("diffDeletedHighlightColour", (219,68,55,160), (235,96,84,160)),
 ("diffModifiedHighlightColour", (244,160,0,160), (250,180,40,160)),
 ("diffAddedFilteredHighlightColour", (52,168,83,70), (70,190,104,70)),
 ("diffDeletedFilteredHighlightColour", (219,68,55,70), (235,96,84,70)),
 ("diffModifiedFilteredHighlightColour", (244,160,0,70), (250,180,40,70)),
 ("diffAddedOutlineColour", (30,130,60,255), (90,205,120,255)),
 ("diffDeletedOutlineColour", (180,40,30,255), (245,120,110,255)),
 ("diffModifiedOutlineColour", (200,125,0,255), (252,196,80,255)),
 ("diffAddedFilteredOutlineColour", (30,130,60,110), (90,205,120,110)),
 ("diffDeletedFilteredOutlineColour", (180,40,30,110), (245,120,110,110)),
 ("diffModifiedFilteredOutlineColour", (200,125,0,110), (252,196,80,110)),
 ("diffAddedLinkHighlightColour", (60,180,95,200), (80,200,115,200)),
 ("diffDeletedLinkHighlightColour", (225,80,66,200), (240,106,94,200)),
 ("diffModifiedLinkHighlightColour", (246,170,20,200), (251,188,60,200)),
 ("diffAddedFilteredLinkHighlightColour", (60,180,95,90), (80,200,115,90)),
 ("diffDeletedFilteredLinkHighlightColour", (225,80,66,90), (240,106,94,90)),
 ("diffModifiedFilteredLinkHighlightColour", (246,170,20,90), (251,188,60,90)),
 ("diffAddedTabColour", (214,240,221,255), (40,80,52,255)),
 ("diffDeletedTabColour", (248,218,214,255), (90,44,40,255)),
 ("diffModifiedTabColour", (253,236,200,255), (88,70,30,255)),
 ("diffEditableCanvasBackgroundColour", (247,249,252,255), (36,40,46,255)),
 ("diffReadOnlyCanvasBackgroundColour", (238,240,243,255), (46,48,52,255)),
 ("diffDeletedCustomXFormerTextColour", (160,52,44,255), (250,140,130,255)),
 ("diffCardTextColour", (40,44,52,255), (222,226,232,255)),
 ("diffCardHoverColour", (232,238,250,255), (56,62,74,255)),
 ("diffCardSelectColour", (208,222,248,255), (48,72,120,255)),
 ("diffCardOutlineColour", (196,202,212,255), (80,86,96,255)),
 ("diffCardHoveredTextColour", (20,24,30,255), (245,247,250,255)),
 ("diffCardOverviewTextColour", (100,106,118,255), (160,166,176,255)),
 ("diffCardHoveredOverviewTextColour", (70,76,88,255), (196,200,208,255)),
 ("diffDisabledCardBackgroundColour", (236,237,239,255), (50,51,54,255)),
 ("diffDisabledCardTextColour", (150,152,158,255), (112,116,122,255)),
 ("diffGroupCardTextColour", (58,64,76,255), (206,210,218,255)),
 ("diffGroupCardHoveredTextColour", (30,34,42,255), (236,238,242,255)),
 ("diffEmptyCardBackgroundColour", (244,245,247,255), (42,44,48,255)),
 ("diffEmptyCardAccentColour", (172,178,188,255), (96,102,112,255)),
 ("diffEmptyCardSelectedTextColour", (36,80,170,255), (140,180,250,255)),
 ("diffEmptyCardHoveredTextColour", (80,86,98,255), (186,192,202,255)),
 ("diffAddedCardBackgroundColour", (228,246,233,255), (34,62,42,255)),
 ("diffAddedCardAccentColour", (46,160,76,255), (76,196,110,255)),
 ("diffModifiedCardBackgroundColour", (254,242,214,255), (70,58,28,255)),
 ("diffModifiedCardAccentColour", (232,150,0,255), (246,178,50,255)),
 ("diffDeletedCardBackgroundColour", (252,228,225,255), (74,38,36,255)),
 ("diffDeletedCardAccentColour", (208,60,48,255), (238,110,100,255)),
 ("diffPropertyViewModifiedHighlightColour", (255,236,179,255), (96,80,36,255)),
 ("diffPropertyViewDeletedHighlightColour", (255,205,200,255), (100,50,46,255)),
 ("diffPropertyViewAddedHighlightColour", (200,240,210,255), (44,90,58,255)),
]

# The built-in values in platform/qvexext/src/qvexthemesettings.cpp are the
# light column.

def c(t):
    if len(t) == 3: t = t + (255,)
    return "%d, %d, %d, %d" % t

def hx(t):
    return "#%02x%02x%02x" % t[:3]

# ---- theme values: key -> (light, dark) ------------------------------------
COLOURS = [
 # general
 ("DovelStatusBarFrameColor", (206,210,216), (58,62,68)),
 ("ApplicationPalette/ItemViewSelectionHover", (226,236,252), (52,64,86)),
 ("OverviewBackgroundColor", (232,234,238), (30,32,35)),
 ("CanvasPopupToolbarColor", (255,255,255,235), (48,51,56,235)),
 ("HighlightColor", (120,160,235,110), (110,150,240,120)),
 ("CanvasResizeItemColor", (120,126,136), (150,156,166)),
 ("Selection/Color", (38,104,230), (98,150,255)),
 ("Selection/OutlinedColor", (140,164,250), (120,146,240)),
 ("Selection/SmartDeleteColor", (40,170,90,128), (60,200,110,128)),
 ("Selection/DisconnectColor", (200,36,36,128), (240,90,90,128)),
 ("Selection/IncludeInRun", (100,196,110,128), (90,190,110,128)),
 ("View/GuideHighlightColor", (20,96,240), (100,160,255)),
 ("View/GridColor", (222,225,230), (52,55,60)),
 ("View/GuideColor", (190,196,206), (80,86,96)),
 ("DragTarget/Color", (34,160,84), (64,196,110)),
 ("Attribute/PortHighlightColor", (226,229,234), (66,70,78)),
 ("Port/ConnectionColor", (100,196,110,150), (90,200,120,150)),
 ("Bookmark/FillColorDisabled", (243,245,248), (58,60,64)),
 ("Breakpoint/FillColorEnabled", (214,40,40), (236,80,80)),
 ("Breakpoint/FillColorEnabledHover", (168,20,20), (255,120,120)),
 ("Breakpoint/FillColorDisabled", (222,224,228), (84,88,94)),
 ("Breakpoint/FillColorDisabledHover", (200,204,210), (104,108,116)),
 ("FeatureCount/NormalFillColor", (255,255,255), (52,56,62)),
 ("FeatureCount/HoverFillColor", (240,244,252,230), (66,72,82,230)),
 ("FeatureCount/SelectedFillColor", (226,236,255), (44,70,120)),
 ("FeatureCount/SelectedHoverFillColor", (210,224,255,230), (56,86,140,230)),
 ("FeatureCount/RejectedFillColor", (214,40,40), (200,56,56)),
 ("FeatureCount/RejectedHoverFillColor", (168,20,20), (230,80,80)),
 ("FeatureCount/NormalPenColor", (33,37,41), (226,230,236)),
 ("FeatureCount/RejectedPenColor", (255,255,254), (255,250,250)),
 ("FeatureCount/InspectOldPenColor", (150,154,162), (128,134,144)),
 ("BlankCanvasHint/HintTextColor", (112,118,128,190), (168,174,184,170)),
 ("BlankCanvasHint/HintTextLinkColor", (38,104,230,220), (120,164,255,220)),
 # pens and text
 ("Object/PenColor", (33,37,41), (228,231,236)),
 ("Object/PenColorDisabled", (120,124,130), (128,132,140)),
 ("Object/BannerPenColor", (24,28,33), (240,242,246)),
 ("Object/BannerPenColorDisabled", (150,156,162), (112,118,126)),
 ("FeatureLink/PenColor", (62,68,78), (196,202,212)),
 ("FeatureLink/PenColorRevealed", (190,194,202), (92,98,108)),
 ("FeatureLink/PenColorBreakpointHit", (200,30,30), (240,86,86)),
 ("FeatureLink/PenColorDisabled", (212,215,220), (78,82,88)),
 ("AttributeLink/PenColor", (150,156,166), (118,126,138)),
 # borders and decorations by kind
 ("Transformer/BorderColour", (64,110,222), (100,144,250)),
 ("Transformer/CTBorderColour", (32,160,88), (70,200,124)),
 ("Transformer/LCTBorderColour", (92,124,106), (132,164,146)),
 ("Transformer/DecorationColour", (64,110,222), (100,144,250)),
 ("Transformer/CTDecorationColour", (32,160,88), (70,200,124)),
 ("Transformer/LCTDecorationColour", (92,124,106), (132,164,146)),
 ("RecordNode/BorderColour", (236,120,52), (248,148,88)),
 ("RecordNode/DecorationColour", (236,120,52), (248,148,88)),
 ("SubDocumentIONode/BorderColour", (22,150,140), (60,196,184)),
 ("SubDocumentIONode/DecorationColour", (22,150,140), (60,196,184)),
 ("Object/BorderColourDisabled", (186,190,196), (86,90,97)),
 ("Object/DecorationColourDisabled", (196,200,206), (80,84,90)),
 ("Object/MoveArrowColor", (150,156,166), (130,136,146)),
 # summary annotations and port highlights
 ("Object/SummaryAnnotationColour", (176,226,250,210), (40,74,92,220)),
 ("Transformer/SummaryAnnotationColour", (206,216,255), (46,58,100)),
 ("Transformer/CTSummaryAnnotationColour", (198,240,208), (36,82,54)),
 ("Transformer/LCTSummaryAnnotationColour", (210,228,216), (56,76,64)),
 ("RecordNode/SummaryAnnotationColour", (253,226,210), (96,62,40)),
 ("SubDocumentIONode/SummaryAnnotationColour", (196,238,232), (30,80,76)),
 ("Object/PortHighlightColor", (168,200,240,140), (90,130,200,150)),
 ("Transformer/PortHighlightColor", (156,180,255), (78,108,200)),
 ("Transformer/CTPortHighlightColor", (120,220,150), (50,150,90)),
 ("Transformer/LCTPortHighlightColor", (176,206,188), (86,116,98)),
 ("RecordNode/PortHighlightColor", (250,192,160), (170,100,60)),
 ("SubDocumentIONode/PortHighlightColor", (130,216,206), (40,140,130)),
]

NUMBERS = [
 # general look switches
 # Sizes below are scene units; at 100 % one unit shows as DefaultZoomScale
 # pixels, so a 32-unit title is about 13 pixels high on screen.
 ("DefaultZoomScale", 0.4), ("DarkMode", None), ("Alignment", 132),
 ("Selection/UseHighlight", "true"), ("Selection/OutlineBuffer", 25),
 ("Annotation/DrawFold", "true"), ("Annotation/FoldSize", 40), ("Annotation/FoldBorderRadius", 20),
 ("Annotation/OutlineColourMultiplier", 110), ("Bookmark/OutlineColourMultiplier", 150),
 ("Bookmark/FillAlpha", None),
 ("Resize/EdgeSize", 15), ("Resize/CornerSize", 25),
 ("Port/ConnectionGravity", 100), ("Port/LinkStemLength", 0), ("Port/LinkAttachPointShift", 10),
 ("Port/RejectedPortStemLength", 5), ("Port/RejectedPortSymbolSize", 15),
 ("Port/Overlap", 32), ("Port/JunctionOverlap", 18), ("Port/JunctionPortBoundsReduction", 5),
 ("FeatureLink/HiddenEllipseSize", 32), ("Breakpoint/MinimumSize", 40),
 ("Layout/HorizontalSpace", 100), ("Layout/VerticalSpace", 30), ("Layout/HeaderHeight", 200),
 ("Layout/MaxGenerateSpace", 3000), ("Layout/CollisionDetection", 5),
 ("View/GuideHighlightWidth", 4), ("View/GuideHighlightZ", 1),
 ("DragTarget/Size", 32), ("DragTarget/LeftOffset", 40), ("DragTarget/RightOffset", 45),
 ("DragTarget/CornerRadius", 2),
 ("Transformer/BannerInputPortWidth", 58), ("Object/BannerInternalBorderWidth", 3),
 # kind-qualified sizes
 ("Object/BorderRadius", 12), ("Bookmark/BorderRadius", 20), ("Annotation/BorderRadius", 20),
 ("SummaryAnnotation/BorderRadius", 20),
 ("Object/BorderWidth", 3), ("Bookmark/BorderWidth", 2),
 ("Transformer/BorderWidth", 3.0), ("Transformer/BorderRadius", 12.0),
 # Readers, writers and sub-document inputs and outputs are drawn as ovals
 # (half the banner height), transformers as rounded boxes.
 ("RecordNode/BorderRadius", 40), ("SubDocumentIONode/BorderRadius", 40),
 ("Object/PenWidth", 4), ("AttributeLink/PenWidth", 3), ("FeatureLink/PenWidth", 4),
 ("FeatureLink/PenWidthWithBreakpoint", 12),
 ("Transformer/MinimumWidth", 357), ("RecordNode/MinimumWidth", 357), ("SubDocumentIONode/MinimumWidth", 357),
 ("Attribute/MinimumWidth", 357), ("FeatureType/MinimumWidth", 357), ("Bookmark/MinimumWidth", 80),
 ("Transformer/MinimumHeight", 65), ("RecordNode/MinimumHeight", 65), ("SubDocumentIONode/MinimumHeight", 65),
 ("Attribute/MinimumHeight", 60), ("FeatureType/MinimumHeight", 60),
 ("Bookmark/BannerHeight", 60),
 ("Object/DecorationBarWidth", 73), ("Object/DecorationImageWidth", 65),
 ("Bookmark/ComponentMargin", 30), ("Bookmark/ComponentHorizontalSpacing", 10),
 ("Bookmark/ComponentVerticalSpacing", 10),
 ("Object/HoverColorMultiplier", 110), ("Bookmark/HoverColorMultiplier", 100),
 ("Object/ComponentColorMultiplier", 110),
 ("Attribute/TextHeight", 28), ("FeatureType/TextHeight", 28), ("Transformer/TextHeight", 32),
 ("RecordNode/TextHeight", 32), ("SubDocumentIONode/TextHeight", 32),
 ("Object/MoveArrowHLength", 80), ("Object/MoveArrowVLength", 80),
 ("Object/MoveArrowheadSize", 30), ("Object/MoveArrowPenSize", 5),
 ("Object/TextAlignment", 1), ("Object/DescriptionAlignment", 1),
 # banner margins
 ("Object/BannerParamButtonMargin", 3), ("Object/BannerFeatureCacheButtonMargin", 6),
 ("Object/BannerExpandButtonMargin", 0),
 ("Transformer/BannerMargin", 8), ("Bookmark/BannerMargin", 8),
 # A transformer's title keeps clear of the ports on its edges (the edge
 # margins count in the node's minimum width, the input-port space does not).
 ("Transformer/BannerLeftEdgeMargin", 36), ("Attribute/BannerLeftEdgeMargin", 60),
 ("RecordNode/DataSrcLeftEdgeMargin", 0), ("RecordNode/DataDestLeftEdgeMargin", 46),
 ("Attribute/BannerRightEdgeMargin", 60), ("FeatureType/BannerRightEdgeMargin", 60),
 ("RecordNode/DataSrcRightEdgeMargin", 60),
 ("Transformer/BannerRightEdgeMargin", 40), ("Bookmark/BannerLeftEdgeMargin", 12),
]

LISTS = [
 ("Transformer/BannerLayout", "ParameterButton, Title, FeatureCacheButton"),
 ("Bookmark/BannerLayout", "ExpandCollapseButton, Title"),
 ("SubDocumentIONode/BannerLayout", "ExpandCollapseButton, Title"),
 ("RecordNode/BannerLayout", "ExpandCollapseButton, Title, FeatureCacheButton"),
 ("FeatureType/BannerLayout", "ExpandCollapseButton, Title, FeatureCacheButton"),
 ("BlankCanvasHint/HintTextSmallFont", "Sans Serif,16"),
 ("BlankCanvasHint/HintTextLargeFont", "Sans Serif,24,-1,5,63,0,0,0,0,0"),
 ("BlankCanvasHint/HintTextAlign", "132"),
]

# Annotation colours on a dark canvas: deep fills, lighter outlines.
DARK_MAPS = [
 ("AnnotationFillColourMap/ff539fec", "e6243f5c"),
 ("AnnotationFillColourMap/ff94a7ff", "e62f3766"),
 ("AnnotationFillColourMap/ffadceba", "e62c4236"),
 ("AnnotationFillColourMap/ffe0e0e0", "e63a3c40"),
 ("AnnotationFillColourMap/fff7a5b8", "e65a2f3a"),
 ("AnnotationFillColourMap/ffe3a987", "e6583a2a"),
 ("AnnotationFillColourMap/ffffe999", "e64a4a28"),
 ("AnnotationOutlineColourMap/e6243f5c", "e6539fec"),
 ("AnnotationOutlineColourMap/e62f3766", "e694a7ff"),
 ("AnnotationOutlineColourMap/e62c4236", "e6adceba"),
 ("AnnotationOutlineColourMap/e63a3c40", "e6a0a4aa"),
 ("AnnotationOutlineColourMap/e65a2f3a", "e6f7a5b8"),
 ("AnnotationOutlineColourMap/e6583a2a", "e6e3a987"),
 ("AnnotationOutlineColourMap/e64a4a28", "e6e0cc70"),
]

def distinct_colours(dark):
    """The theme's colour values with duplicates nudged by one step of blue, so
    that every colour getter of a theme answers a value of its own."""
    used = set((d if dark else l) if len(d if dark else l) == 4 else (d if dark else l) + (255,)
               for _, l, d in NAMED)
    out = []
    for key, light, darkv in COLOURS:
        v = darkv if dark else light
        v = v if len(v) == 4 else v + (255,)
        while v in used:
            b = v[2] + 1 if v[2] < 255 else v[2] - 1
            v = (v[0], v[1], b, v[3])
            if v in used and b == 254:
                v = (v[0], v[1] - 1, 0, v[3])
        used.add(v)
        out.append((key, v))
    return out

def write_ini(path, dark):
    groups = {}
    def put(key, value):
        g, _, k = key.rpartition("/")
        groups.setdefault(g or "General", []).append((k, value))
    for key, v in distinct_colours(dark):
        put(key, c(v))
    for key, v in NUMBERS:
        if key == "Bookmark/FillAlpha":
            v = 46 if dark else 26
        if key == "DarkMode":
            v = "true" if dark else "false"
        put(key, v)
    for key, v in LISTS:
        put(key, v)
    if dark:
        for key, v in DARK_MAPS:
            put(key, v)
    for n, light, darkv in NAMED:
        put("Colours/" + n, c(darkv if dark else light))
    with open(path, "w") as f:
        name = "DarkMode" if dark else "Default"
        f.write("; Look theme \"%s\" of the workspace canvas.\n" % name)
        f.write("; Keys are \"<kind>/<property>\"; \"Object/\" keys apply to kinds without their own.\n")
        f.write("; Colours: r, g, b, alpha (or hsv:, hsl:, cmyk: forms).\n")
        order = ["General"] + sorted(k for k in groups if k != "General")
        for g in order:
            f.write("\n[%s]\n" % g)
            for k, v in groups[g]:
                f.write("%s=%s\n" % (k, v))

# ---- pictures --------------------------------------------------------------
def svg(w, h, body, extra="", size=None):
    """A picture drawn on a w x h grid; size, when given, is the size it shows
    at on the canvas (in scene units), else the grid's."""
    dw, dh = size or (w, h)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>\n%s</svg>\n'
            % (dw, dh, w, h, extra, body))

def write(path, text):
    with open(path, "w") as f:
        f.write(text)

def palette(dark):
    return dict(
        ink="#e4e7ec" if dark else "#2b3036",
        ink_alt="#2b3036" if dark else "#f4f3ed",
        halo="#ffffff" if dark else "#1f2a44",
        red="#ec5a5a" if dark else "#d93025",
        yellow="#f2bd3c" if dark else "#e0a000",
        purple="#b18cf0" if dark else "#8e44ad",
        blue="#6d9cff" if dark else "#3a6ede",
        green="#4cc67a" if dark else "#22a05a",
        amber="#f0a340" if dark else "#e08a00",
        grey="#7a8088" if dark else "#a4a9b0",
        surface="#33363b" if dark else "#ffffff",
    )

STATES = [("", None), ("_hovered", 0.12), ("_pressed", 0.24), ("_disabled", None)]

def variants(base, draw, p, size=32):
    """One group per state: a transparent frame (fixes the element's bounds),
    a halo for hover and press, the glyph (greyed when disabled)."""
    out = []
    for suffix, halo in STATES:
        disabled = suffix == "_disabled"
        g = ['  <g id="%s%s"%s>' % (base, suffix, ' opacity="0.45"' if disabled else "")]
        g.append('    <rect x="0" y="0" width="%d" height="%d" fill="none" stroke="none"/>' % (size, size))
        if halo:
            g.append('    <circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="%g"/>' % (size/2, size/2, size/2, p["halo"], halo))
        g.append(draw(p["grey"] if disabled else None))
        g.append("  </g>")
        out.append("\n".join(g))
    return "\n".join(out) + "\n"

def disclosure(p):
    words = {"normal": p["ink"], "normal_alternate": p["ink_alt"], "red": p["red"],
             "yellow": p["yellow"], "purple": p["purple"]}
    body = ""
    for w, col in words.items():
        for state, path in (("collapsed", "M12 9 L21 16 L12 23"), ("expanded", "M9 12 L16 21 L23 12")):
            draw = lambda grey, col=col, path=path: (
                '    <path d="%s" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round"/>'
                % (path, grey or col))
            body += variants("%s_%s" % (w, state), draw, p)
    return svg(32, 32, body)

def parameter_button(p):
    words = {"normal": p["ink"], "normal_alternate": p["ink_alt"], "red": p["red"]}
    body = ""
    for w, col in words.items():
        def draw(grey, col=col):
            k = grey or col
            return ('    <circle cx="16" cy="16" r="11" fill="%s"/>\n'
                    '    <rect x="14.5" y="9" width="3" height="9" rx="1.5" fill="%s"/>\n'
                    '    <circle cx="16" cy="22" r="1.8" fill="%s"/>' % (k, p["surface"], p["surface"]))
        body += variants(w, draw, p)
    return svg(32, 32, body)

def cache(p):
    def cyl(col, mark=None, markcol=None):
        s = ('    <ellipse cx="14" cy="8" rx="9" ry="3.5" fill="%s"/>\n'
             '    <path d="M5 8 V22 A9 3.5 0 0 0 23 22 V8 A9 3.5 0 0 1 5 8 Z" fill="%s" fill-opacity="0.85"/>\n'
             '    <path d="M5 15 A9 3.5 0 0 0 23 15" fill="none" stroke="%s" stroke-width="1.4"/>' % (col, col, p["surface"]))
        if mark == "eye":
            s += ('\n    <ellipse cx="23" cy="24" rx="7" ry="4.5" fill="%s" stroke="%s" stroke-width="1.6"/>'
                  '\n    <circle cx="23" cy="24" r="2" fill="%s"/>' % (p["surface"], markcol, markcol))
        elif mark == "spin":
            s += ('\n    <circle cx="23" cy="24" r="6" fill="%s" stroke="%s" stroke-width="2" stroke-dasharray="9 4"/>' % (p["surface"], markcol))
        return s
    elements = {
        "view": lambda g: cyl(g or p["green"]),
        "updating": lambda g: cyl(g or p["blue"], "spin", g or p["blue"]),
        "inspecting": lambda g: cyl(g or p["green"], "eye", g or p["blue"]),
        "stale": lambda g: cyl(g or p["amber"]),
        "stale_inspecting": lambda g: cyl(g or p["amber"], "eye", g or p["blue"]),
    }
    body = "".join(variants(k, f, p) for k, f in elements.items())
    return svg(32, 32, body)

def simple(p, name):
    ink, r, y, pu, gr, bl = p["ink"], p["red"], p["yellow"], p["purple"], p["green"], p["blue"]
    dot = lambda col: '  <circle cx="12" cy="12" r="8" fill="%s"/>\n' % col
    shapes = {
        "normal": dot(ink), "normal_alternate": dot(p["ink_alt"]), "red": dot(r), "yellow": dot(y),
        "purple": dot(pu),
        "enabled": '  <g id="enabled"><circle cx="12" cy="12" r="9" fill="%s"/><path d="M7.5 12.5 L10.8 15.5 L16.5 8.8" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/></g>\n' % (gr, p["surface"]),
        "disabled": '  <g id="disabled"><circle cx="12" cy="12" r="9" fill="none" stroke="%s" stroke-width="2.4"/><path d="M6 18 L18 6" stroke="%s" stroke-width="2.4" stroke-linecap="round"/></g>\n' % (p["grey"], p["grey"]),
        "updating": '  <g id="updating"><circle cx="12" cy="12" r="8" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="12 5" stroke-linecap="round"/></g>\n' % bl,
        "bookmark": '  <path d="M6 3 H18 A1 1 0 0 1 19 4 V21 L12 16.5 L5 21 V4 A1 1 0 0 1 6 3 Z" fill="%s"/>\n' % bl,
        "junction": '  <circle cx="30" cy="30" r="24" fill="%s" stroke="%s" stroke-width="4"/>\n  <circle cx="30" cy="30" r="7" fill="%s"/>\n' % (p["surface"], "#6490fa" if p["ink"] == "#e4e7ec" else "#406ede", "#6490fa" if p["ink"] == "#e4e7ec" else "#406ede"),
        "port_input_connected": '  <path d="M3 4 H11 L15 8 L11 12 H3 Z" fill="%s"/>\n' % bl,
        "port_output_connected": '  <path d="M1 4 H9 L13 8 L9 12 H1 Z" fill="%s"/>\n  <circle cx="14" cy="8" r="1.6" fill="%s"/>\n' % (gr, gr),
        "decoration_star": '  <path d="M12 2.5 L14.9 8.6 L21.5 9.3 L16.5 13.8 L17.9 20.4 L12 17 L6.1 20.4 L7.5 13.8 L2.5 9.3 L9.1 8.6 Z" fill="%s"/>\n' % y,
        "decoration_flag": '  <path d="M5 3 V21" stroke="%s" stroke-width="2" stroke-linecap="round"/>\n  <path d="M6 4 H18 L15 8.5 L18 13 H6 Z" fill="%s"/>\n' % (ink, r),
    }
    size = {"junction": (60, 60), "port_input_connected": (16, 16), "port_output_connected": (16, 16)}.get(name, (24, 24))
    # Port glyphs are drawn on a 16 grid and shown at 32 scene units; with
    # Port/Overlap 32 each one sits flush on the node's edge, inside the border
    # (the border encloses everything the node holds).
    shown = (32, 32) if name.startswith("port_") else None
    return svg(size[0], size[1], shapes[name], size=shown)

def hints(p, dark):
    ink = "#9aa1ab" if dark else "#8a9099"
    drop = ('  <rect x="6" y="6" width="108" height="88" rx="14" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="10 7"/>\n'
            '  <path d="M60 24 V62 M44 48 L60 64 L76 48" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '  <path d="M38 76 H82" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (ink, ink, ink))
    tut = ('  <rect x="10" y="12" width="100" height="76" rx="12" fill="none" stroke="%s" stroke-width="3"/>\n'
           '  <path d="M50 32 L76 50 L50 68 Z" fill="%s"/>\n' % (ink, ink))
    return svg(120, 100, drop), svg(120, 100, tut)

def banners(p, dark):
    edge = "#4a4f57" if dark else "#d5d9df"
    fill = "#3a3e45" if dark else "#eef1f5"
    xformer = ('  <path d="M15 0 H8 A8 8 0 0 0 0 8 V52 A8 8 0 0 0 8 60 H15 Z" fill="%s" stroke="%s" stroke-width="1.5"/>\n' % (fill, edge))
    feat = ('  <rect x="1" y="1" width="28" height="38" rx="6" fill="%s" stroke="%s" stroke-width="1.5"/>\n'
            '  <path d="M11 13 L19 20 L11 27" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>\n' % (fill, edge, p["ink"]))
    oval = ('  <rect x="2" y="2" width="116" height="56" rx="28" fill="%s" stroke="%s" stroke-width="3"/>\n' % (fill, edge))
    # banner_xformfeat_t gives a drawn banner its minimum size: 80 units high.
    return svg(15, 60, xformer), svg(30, 40, feat, size=(60, 80)), svg(120, 60, oval)

def build(name, dark):
    folder = os.path.join(ROOT, name)
    images = os.path.join(folder, "images")
    os.makedirs(images, exist_ok=True)
    p = palette(dark)
    write_ini(os.path.join(folder, "theme.ini"), dark)
    write(os.path.join(images, "disclosure.svg"), disclosure(p))
    write(os.path.join(images, "parameter_button.svg"), parameter_button(p))
    write(os.path.join(images, "cache.svg"), cache(p))
    for n in ["normal", "normal_alternate", "red", "yellow", "purple", "enabled", "disabled", "updating",
              "bookmark", "junction", "port_input_connected", "port_output_connected",
              "decoration_star", "decoration_flag"]:
        write(os.path.join(images, n + ".svg"), simple(p, n))
    drop, tut = hints(p, dark)
    write(os.path.join(images, "drop_files_hint.svg"), drop)
    write(os.path.join(images, "tutorial_hint.svg"), tut)
    x, f, o = banners(p, dark)
    write(os.path.join(images, "banner_xformer_t.svg"), x)
    write(os.path.join(images, "banner_xformfeat_t.svg"), f)
    write(os.path.join(images, "ManualDrawOval.svg"), o)

build("Default", False)
build("DarkMode", True)

# ---- raster pictures of the connection style choices ------------------------
def png_lines(name, dark):
    images = os.path.join(ROOT, name, "images")
    ink = "#dfe3e8" if dark else "#2b3036"
    widths = {"link_normal": 2, "link_thick": 4, "link_extrathick": 7}
    dashes = {"line_solid": None, "line_dotted": "2 4", "line_dashed": "9 5",
              "line_dashdot": "9 4 2 4", "line_dashdotdot": "9 4 2 4 2 4"}
    def draw(out, width, dash):
        prefix = "stroke-dasharray %s " % dash if dash else ""
        subprocess.check_call(["convert", "-size", "96x16", "xc:none", "-stroke", ink,
                               "-strokewidth", str(width), "-draw", prefix + "line 4,8 92,8",
                               "-define", "png:exclude-chunks=date,time", "PNG32:" + out])
    for n, w in widths.items():
        draw(os.path.join(images, n + ".png"), w, None)
    for n, d in dashes.items():
        draw(os.path.join(images, n + ".png"), 2, d)

png_lines("Default", False)
png_lines("DarkMode", True)
