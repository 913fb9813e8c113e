#!/usr/bin/env python3
"""Draws duoworth's two-card starts as the 13 x 13 start chart, one SVG file.

Every ordered start in duoworth.txt belongs to one class: a pair (77), a
suited start (AKs, both cards of one kind) or an offsuit start (AKo). A cell
shows its class's mean win percentage over the class's starts in the file.
Pairs lie on the diagonal, suited classes above it and offsuit below.
"""

import errno
import os
import re
import signal
import stat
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
# A negative percentage is read so that it can be refused by name.
START_LINE = re.compile(rf"{CARD},{CARD} ({NUMBER}) (-?{NUMBER}) %")
SUMMARY_LINE = re.compile(rf"Combinations: (\d+) Average score: ({NUMBER})%")
CORRECT_LINE = re.compile(rf"Correct: ({NUMBER}) Incorrect: : ({NUMBER})")

# The light half of viridis, from teal to yellow, at six evenly spaced
# points; colours between are interpolated. Black text contrasts with every
# colour of it by more than 4.5 : 1 and white by less, so all cells take the
# same text colour and neighbours read alike.
PALETTE = ["#21918c", "#22a884", "#44bf70", "#7ad151", "#bddf26", "#fde725"]
# The colour scale is the same for every chart, so that two charts compare:
# SCALE_LOW (and any mean below it) takes the first colour, 100 the last.
SCALE_LOW, SCALE_HIGH = 20, 100
EMPTY_FILL = "#d4d4d4"
EMPTY_TEXT = "#555555"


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
        text = raw.rstrip(b"\r").decode("ascii", errors="surrogateescape")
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
                raise FormatError(f"{where}: start value {shortened(value)} "
                                  f"does not belong to {card_list}")
            if not 0 <= float(percentage) <= 100:
                side = "below 0" if float(percentage) < 0 else "above 100"
                raise FormatError(f"{where}: win percentage {shortened(percentage)} is {side}")
            percentages.setdefault(start_class(first, second), []).append(float(percentage))
            continue
        if start:
            raise FormatError(f"{where}: start line after the Combinations line")
        match = SUMMARY_LINE.fullmatch(text)
        if match and summary is None:
            # The count is compared as text: a number of thousands of digits
            # is beyond what int() reads, and beyond any file's line count.
            digits = match.group(1).lstrip("0") or "0"
            average = match.group(2)
            if not 0 <= float(average) <= 100:
                raise FormatError(f"{where}: average score {shortened(average)} "
                                  "is not between 0 and 100")
            if digits != str(len(seen)):
                raise FormatError(f"{where}: Combinations: {shortened(digits)}, "
                                  f"but the file has {len(seen)} start lines")
            combinations = len(seen)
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
        raise FormatError(f"{where}: not a line of duoworth.txt: '{printable(shortened(text))}'")
    if summary is None:
        raise FormatError("no Combinations line")
    if not seen:
        raise FormatError(f"line {summary_number}: no start lines before the Combinations line")
    if not correct_line:
        raise FormatError("no Correct line after the Combinations line")
    return percentages, summary


def shortened(text, width=60):
    """The text cut to width characters, the cut marked by "..."."""
    return text if len(text) <= width else text[:width - 3] + "..."


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def colour_at(t):
    """The scale's colour at t in [0, 1], linear between neighbouring stops."""
    t = min(max(t, 0.0), 1.0) * (len(PALETTE) - 1)
    i = min(int(t), len(PALETTE) - 2)
    a, b = rgb(PALETTE[i]), rgb(PALETTE[i + 1])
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


def mean_colour(mean):
    """The fill of a cell with the mean, on the fixed scale."""
    return colour_at((mean - SCALE_LOW) / (SCALE_HIGH - SCALE_LOW))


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
        value = LABELS[number]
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
                fill = mean_colour(mean)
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

    # Legend: the fixed colour scale with a tick every 10 points, its low end
    # marked as holding every mean below it, and the empty cell.
    bar_width = 520
    add('<defs><linearGradient id="scale" x1="0" x2="1" y1="0" y2="0">')
    for i, stop in enumerate(PALETTE):
        add(f'<stop offset="{i / (len(PALETTE) - 1):g}" stop-color="{stop}"/>')
    add('</linearGradient></defs>')
    text(LEFT, LEGEND_TOP, "Mean win percentage of the class, on the same scale in every "
         f"chart (a mean below {SCALE_LOW} is coloured as {SCALE_LOW})", 14, "start")
    add(f'<rect x="{LEFT}" y="{LEGEND_TOP + 10}" width="{bar_width}" height="18" '
        f'fill="url(#scale)" stroke="#555555" stroke-width="0.5"/>')
    for tick in range(SCALE_LOW, SCALE_HIGH + 1, 10):
        x = LEFT + bar_width * (tick - SCALE_LOW) / (SCALE_HIGH - SCALE_LOW)
        add(f'<line x1="{x:g}" y1="{LEGEND_TOP + 28}" x2="{x:g}" y2="{LEGEND_TOP + 34}" '
            f'stroke="#000000" stroke-width="1"/>')
        text(f"{x:g}", LEGEND_TOP + 50, f"\u2264{tick}" if tick == SCALE_LOW else str(tick), 13)
    swatch = LEFT + bar_width + 48
    add(f'<rect x="{swatch}" y="{LEGEND_TOP + 10}" width="28" height="18" fill="{EMPTY_FILL}"/>')
    text(swatch + 38, LEGEND_TOP + 24, "no start of the class in the file", 14, "start")
    text(LEFT, LEGEND_TOP + 80, "A full file has 12 starts per pair, 8 per suited and 24 per "
         "offsuit class: every two cards in both orders.", 14, "start")
    add("</svg>")
    return "\n".join(out) + "\n"


# Signals whose default action ends the process: each removes the temporary
# file before the process ends by it.
TERMINATING = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE,
               signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
               signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU]

# The temporary file that a signal must remove, while there is one.
pending_temporary = None


def end_by_signal(number, frame):
    """Removes the temporary file, then ends the process by the signal."""
    if pending_temporary is not None:
        try:
            os.unlink(pending_temporary)
        except OSError:
            pass
    signal.signal(number, signal.SIG_DFL)
    os.kill(os.getpid(), number)
    os._exit(128 + number)


def catch_signals():
    """Sets end_by_signal for every terminating signal the tool was not
    started with ignored (Python itself ignores SIGPIPE, so it is always
    caught), and makes a file-size limit an ordinary write error."""
    for number in TERMINATING:
        if number == signal.SIGPIPE or signal.getsignal(number) != signal.SIG_IGN:
            signal.signal(number, end_by_signal)
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


def write_in_place(path, chunks):
    """Writes the existing file or node itself, as a plain write would."""
    with open(os.open(path, os.O_WRONLY | os.O_TRUNC | os.O_NOCTTY), "wb") as file:
        for chunk in chunks:
            file.write(chunk)


def write_result(path, chunks):
    """Writes the byte chunks to path.

    A regular file, or the file a symlink names (dangling or not), is
    replaced whole: the chunks go to a temporary file in that file's folder,
    which takes its name once they are all on disk, so a reader sees the old
    content or the new one, never a mix. The replaced file's mode, owner and
    group are kept where the runner may set them; a new file gets the
    umask's mode. Anything else (a device, a FIFO) is written directly. An
    existing file that the runner may not write is refused, as a plain write
    would be; one with several hard links, or in a folder where no temporary
    file can be made, is written in place.
    """
    global pending_temporary
    target = os.path.realpath(path)
    try:
        status = os.stat(target)
    except FileNotFoundError:
        status = None
    if status is not None and not stat.S_ISREG(status.st_mode):
        write_in_place(target, chunks)
        return
    if status is not None and not os.access(target, os.W_OK, effective_ids=True):
        raise PermissionError(errno.EACCES, os.strerror(errno.EACCES))
    if status is not None and status.st_nlink > 1:
        write_in_place(target, chunks)
        return

    # A signal between making the temporary file and noting its name would
    # leave it behind: signals wait for both.
    mask = signal.pthread_sigmask(signal.SIG_BLOCK, TERMINATING)
    try:
        handle, pending_temporary = tempfile.mkstemp(
            dir=os.path.dirname(target), prefix=".startchart-", suffix=".tmp")
    except OSError as error:
        if status is None or error.errno not in (errno.EACCES, errno.EPERM):
            raise
        handle = None
    finally:
        signal.pthread_sigmask(signal.SIG_SETMASK, mask)
    if handle is None:
        # No temporary file in this folder, but the file itself is writable.
        write_in_place(target, chunks)
        return

    try:
        with open(handle, "wb") as file:
            if status is None:
                umask = os.umask(0)
                os.umask(umask)
                os.fchmod(handle, 0o666 & ~umask)
            else:
                keep_owner(handle, status)
                os.fchmod(handle, stat.S_IMODE(status.st_mode))
            for chunk in chunks:
                file.write(chunk)
            file.flush()
            os.fsync(handle)
        # Once renamed, the temporary name is free for another run: signals
        # wait until it is forgotten.
        mask = signal.pthread_sigmask(signal.SIG_BLOCK, TERMINATING)
        try:
            os.rename(pending_temporary, target)
            pending_temporary = None
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, mask)
    except BaseException:
        if pending_temporary is not None:
            try:
                os.unlink(pending_temporary)
            except OSError:
                pass
            pending_temporary = None
        raise


def keep_owner(handle, status):
    """Gives the temporary file the replaced file's owner and group, or its
    group alone, as far as the runner may."""
    for owner in (status.st_uid, -1):
        try:
            os.fchown(handle, owner, status.st_gid)
            return
        except PermissionError:
            pass


def printable(text):
    """The text with every byte or character that is not printable as an
    escape: an undecodable byte of a file name as \\xff, a control character
    as \\x1b."""
    shown = []
    for character in text:
        code = ord(character)
        if 0xdc80 <= code <= 0xdcff:  # a byte that was not UTF-8
            shown.append(f"\\x{code - 0xdc00:02x}")
        elif character.isprintable():
            shown.append(character)
        elif code < 0x100:
            shown.append(f"\\x{code:02x}")
        else:
            shown.append(f"\\u{code:04x}")
    return "".join(shown)


def fail(path, message):
    print(f"startchart: {printable(path)}: {message}", file=sys.stderr)
    return 1


def main(arguments):
    catch_signals()
    if any(a in ("-h", "--help") for a in arguments):
        # Unbuffered, so that a failed write is seen here, not at exit.
        try:
            data = USAGE.encode()
            while data:
                data = data[os.write(sys.stdout.fileno(), data):]
        except OSError as error:
            return fail("standard output", error.strerror or str(error))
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
    svg = render(percentages, summary, printable(os.path.basename(source)))
    try:
        write_result(target, [svg.encode("utf-8")])
    except OSError as error:
        return fail(target, error.strerror or str(error))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
