#!/usr/bin/env python3
"""Draws duoworth's two-card starts as the 13 x 13 start chart, one SVG file.

Every ordered start in duoworth.txt belongs to one class: a pair (77), a
suited start (AKs, both cards of one kind) or an offsuit start (AKo). A cell
shows its class's mean win percentage over the class's starts in the file.
Pairs lie on the diagonal, suited classes above it and offsuit below.
"""

import math
import os
import re
import statistics
import sys
import tempfile
from xml.sax.saxutils import escape

USAGE = """\
usage: startchart [DUOWORTH_TXT [SVG]]

Reads the result file of duoworth (default: duoworth.txt) and writes the
13 x 13 chart of two-card start classes with their mean win percentage as an
SVG file (default: startchart.svg). Pairs are on the diagonal, suited starts
above it, offsuit starts below.
"""

# Card numbers 2 to 14 by card value; the ace is high only.
NUMBERS = {str(n): n for n in range(2, 11)} | {"J": 11, "Q": 12, "K": 13, "A": 14}
# Class labels write 10 as T so that every label has one character per card.
LABELS = {n: v for v, n in NUMBERS.items()} | {10: "T"}
# Rows and columns from the ace down to the 2.
ORDER = list(range(14, 1, -1))

CARD = r"([CDSH])(10|[2-9]|[JQKA])"
# A double in the stream's default format: 52.3, 100, 0.0500501, 1e-05.
NUMBER = r"\d+(?:\.\d+)?(?:e[+-]\d+)?"
START_LINE = re.compile(rf"{CARD},{CARD} ({NUMBER}) ({NUMBER}) %")
SUMMARY_LINE = re.compile(rf"Combinations: (\d+) Average score: ({NUMBER})%")
CORRECT_LINE = re.compile(rf"Correct: ({NUMBER}) Incorrect: : ({NUMBER})")

# Viridis at eleven evenly spaced points; colours between are interpolated.
VIRIDIS = ["#440154", "#482475", "#414487", "#355f8d", "#2a788e", "#21918c",
           "#22a884", "#44bf70", "#7ad151", "#bddf26", "#fde725"]
EMPTY_FILL = "#d4d4d4"
EMPTY_TEXT = "#6b6b6b"


class FormatError(Exception):
    """The input is not in duoworth.txt's form; the text names the line."""


def start_class(first, second):
    """The class label of a start given as two (kind, number) cards."""
    (kind1, n1), (kind2, n2) = first, second
    if n1 == n2:
        return LABELS[n1] * 2
    high, low = max(n1, n2), min(n1, n2)
    return LABELS[high] + LABELS[low] + ("s" if kind1 == kind2 else "o")


def parse(data):
    """Reads duoworth.txt's bytes into (win percentages by class, summary line).

    The form is one line per start, the Combinations line and the Correct line,
    in that order; the summary counts must agree with the start lines.
    """
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    percentages = {}
    seen = {}  # card list -> line number
    summary = None
    summary_number = 0
    combinations = 0
    correct_line = False
    for number, raw in enumerate(lines, start=1):
        text = raw.rstrip(b"\r").decode("ascii", errors="replace")
        where = f"line {number}"
        if correct_line:
            raise FormatError(f"{where}: text after the Correct line")
        start = START_LINE.fullmatch(text)
        if start and summary is None:
            kind1, value1, kind2, value2, value, percentage = start.groups()
            first, second = (kind1, NUMBERS[value1]), (kind2, NUMBERS[value2])
            card_list = f"{kind1}{value1},{kind2}{value2}"
            if first == second:
                raise FormatError(f"{where}: start of a card with itself: {card_list}")
            if card_list in seen:
                raise FormatError(f"{where}: start {card_list} is already on line {seen[card_list]}")
            seen[card_list] = number
            # The start value reads as the second number with the first as hundredths.
            expected = second[1] + first[1] / 100
            if abs(float(value) - expected) > 1e-3:
                raise FormatError(f"{where}: start value {value} does not belong to {card_list}")
            if float(percentage) > 100:
                raise FormatError(f"{where}: win percentage {percentage} is above 100")
            percentages.setdefault(start_class(first, second), []).append(float(percentage))
            continue
        if start:
            raise FormatError(f"{where}: start line after the Combinations line")
        match = SUMMARY_LINE.fullmatch(text)
        if match and summary is None:
            combinations = int(match.group(1))
            if combinations != len(seen):
                raise FormatError(f"{where}: Combinations: {combinations}, "
                                  f"but the file has {len(seen)} start lines")
            summary, summary_number = text, number
            continue
        match = CORRECT_LINE.fullmatch(text)
        if match and summary is None:
            raise FormatError(f"{where}: Correct line without a Combinations line before it")
        if match:
            judged = float(match.group(1)) + float(match.group(2))
            if judged != combinations:
                raise FormatError(f"{where}: Correct and Incorrect add up to {judged:g}, "
                                  f"not to the {combinations} combinations")
            correct_line = True
            continue
        shown = text if len(text) <= 60 else text[:57] + "..."
        raise FormatError(f"{where}: not a line of duoworth.txt: {shown!r}")
    if summary is None:
        raise FormatError("no Combinations line")
    if not seen:
        raise FormatError(f"line {summary_number}: no start lines before the Combinations line")
    if not correct_line:
        raise FormatError("no Correct line after the Combinations line")
    return percentages, summary


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def colour_at(t):
    """The scale's colour at t in [0, 1], linear between neighbouring stops."""
    t = min(max(t, 0.0), 1.0) * (len(VIRIDIS) - 1)
    i = min(int(t), len(VIRIDIS) - 2)
    a, b = rgb(VIRIDIS[i]), rgb(VIRIDIS[i + 1])
    f = t - i
    return "#" + "".join(f"{round(x + (y - x) * f):02x}" for x, y in zip(a, b))


def luminance(hex_colour):
    """Relative luminance of an sRGB colour, 0 for black and 1 for white."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb(hex_colour))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def text_colour(fill):
    """Black or white, whichever contrasts more with the fill."""
    light = luminance(fill)
    on_black = (light + 0.05) / 0.05
    on_white = 1.05 / (light + 0.05)
    return "#000000" if on_black >= on_white else "#ffffff"


def scale_range(means):
    """The colour scale's ends: the means' range widened to multiples of 10."""
    low = math.floor(min(means) / 10) * 10
    high = math.ceil(max(means) / 10) * 10
    if high == low:
        if high < 100:
            high += 10
        else:
            low -= 10
    return low, high


CELL = 64
LEFT = 56
TOP = 176
GRID = 13 * CELL
WIDTH = LEFT + GRID + 40
LEGEND_TOP = TOP + GRID + 44
HEIGHT = LEGEND_TOP + 100


def render(percentages, summary, source_name):
    """The chart as SVG text."""
    means = {label: statistics.fmean(values) for label, values in percentages.items()}
    low, high = scale_range(list(means.values()))
    out = []

    def add(line):
        out.append(line)

    def text(x, y, content, size, anchor="middle", weight="normal", fill="#000000"):
        add(f'<text x="{x}" y="{y}" font-size="{size}" text-anchor="{anchor}" '
            f'font-weight="{weight}" fill="{fill}">{escape(content)}</text>')

    add('<?xml version="1.0" encoding="UTF-8"?>')
    add(f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif">')
    add(f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#ffffff"/>')
    text(LEFT, 36, "Two-card starts heads-up on the flop: mean win percentage per class",
         21, "start", "bold")
    text(LEFT, 62, "Win percentage of the seat holding the start against one opponent, "
         "1000 flop-only deals per start.", 14, "start")
    text(LEFT, 82, "Hands judged by this engine's own rules (see the README). Each cell: "
         "the mean over the class's starts in the file.", 14, "start")
    text(LEFT, 108, f"{source_name}: {summary}", 14, "start", "bold")
    text(LEFT, 132, "Pairs on the diagonal; suited (both cards of one kind) above it, "
         "offsuit below. Rows and columns: the two cards' values.", 14, "start")

    for i, number in enumerate(ORDER):
        value = "10" if number == 10 else LABELS[number]
        text(LEFT + i * CELL + CELL // 2, TOP - 12, value, 15, weight="bold")
        text(LEFT - 20, TOP + i * CELL + CELL // 2 + 5, value, 15, weight="bold")

    for row, row_number in enumerate(ORDER):
        for col, col_number in enumerate(ORDER):
            high_number, low_number = max(row_number, col_number), min(row_number, col_number)
            label = LABELS[high_number] + LABELS[low_number]
            if row < col:
                label += "s"
            elif row > col:
                label += "o"
            x, y = LEFT + col * CELL, TOP + row * CELL
            mean = means.get(label)
            if mean is None:
                fill, ink = EMPTY_FILL, EMPTY_TEXT
                starts = 0
            else:
                fill = colour_at((mean - low) / (high - low))
                ink = text_colour(fill)
                starts = len(percentages[label])
            add(f'<g class="cell" data-class="{label}" data-starts="{starts}">')
            add(f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" fill="{fill}" '
                f'stroke="#ffffff" stroke-width="1.5"/>')
            cx = x + CELL // 2
            if mean is None:
                text(cx, y + CELL // 2 + 5, label, 15, fill=ink)
            else:
                text(cx, y + 27, label, 15, weight="bold", fill=ink)
                text(cx, y + 47, f"{mean:.1f}", 15, fill=ink)
            add("</g>")

    # Legend: the colour scale with a tick every 10 points, and the empty cell.
    bar_width = 520
    add('<defs><linearGradient id="scale" x1="0" x2="1" y1="0" y2="0">')
    for i, stop in enumerate(VIRIDIS):
        add(f'<stop offset="{i / (len(VIRIDIS) - 1):g}" stop-color="{stop}"/>')
    add('</linearGradient></defs>')
    text(LEFT, LEGEND_TOP, "Mean win percentage of the class", 14, "start")
    add(f'<rect x="{LEFT}" y="{LEGEND_TOP + 10}" width="{bar_width}" height="18" '
        f'fill="url(#scale)" stroke="#555555" stroke-width="0.5"/>')
    for tick in range(low, high + 1, 10):
        x = LEFT + bar_width * (tick - low) / (high - low)
        add(f'<line x1="{x:g}" y1="{LEGEND_TOP + 28}" x2="{x:g}" y2="{LEGEND_TOP + 34}" '
            f'stroke="#000000" stroke-width="1"/>')
        text(f"{x:g}", LEGEND_TOP + 50, str(tick), 13)
    swatch = LEFT + bar_width + 48
    add(f'<rect x="{swatch}" y="{LEGEND_TOP + 10}" width="28" height="18" fill="{EMPTY_FILL}"/>')
    text(swatch + 38, LEGEND_TOP + 24, "no start of the class in the file", 14, "start")
    text(LEFT, LEGEND_TOP + 80, "A full file has 12 starts per pair, 8 per suited and 24 per "
         "offsuit class: every two cards in both orders.", 14, "start")
    add("</svg>")
    return "\n".join(out) + "\n"


def write_atomically(path, content):
    """Writes content to path through a temporary file in the same folder, so
    that path holds either its old content or the whole new one."""
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".startchart-", suffix=".tmp")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as file:
            file.write(content)
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(temporary, 0o666 & ~umask)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def fail(path, message):
    print(f"startchart: {path}: {message}", file=sys.stderr)
    return 1


def main(arguments):
    if any(a in ("-h", "--help") for a in arguments):
        print(USAGE, end="")
        return 0
    options = [a for a in arguments if a.startswith("-") and a != "-"]
    if options or len(arguments) > 2:
        print(USAGE, end="", file=sys.stderr)
        return 2
    source = arguments[0] if arguments else "duoworth.txt"
    target = arguments[1] if len(arguments) > 1 else "startchart.svg"
    try:
        with open(source, "rb") as file:
            data = file.read()
    except OSError as error:
        return fail(source, error.strerror or str(error))
    try:
        percentages, summary = parse(data)
    except FormatError as error:
        return fail(source, str(error))
    svg = render(percentages, summary, os.path.basename(source))
    try:
        write_atomically(target, svg)
    except OSError as error:
        return fail(target, error.strerror or str(error))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
