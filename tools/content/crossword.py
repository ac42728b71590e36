"""Crossword levels for the word game.

build_level() lays a level's words on a square grid ("#" for empty cells)
and keeps only layouts in which the game's own word search (row-major scan
with a carried match counter, then column-major) places every word; that
search is reproduced by place_words() exactly as the game runs it.
"""

from collections import Counter

EMPTY = "#"


def building_letters(words):
    """The wheel letters: each letter as often as the word that uses it most,
    in order of first need (the game's rule)."""
    letters = []
    for word in words:
        for c in word:
            if c == '"':
                continue
            in_letters = letters.count(c)
            if in_letters == 0:
                letters.append(c)
                continue
            in_word = word.count(c)
            if in_word >= 2 and in_word - in_letters >= 1:
                letters.extend([c] * (in_word - in_letters))
    return letters


def _search(cells, cols, rows, word, occupied, by_rows):
    """One direction of the game's search. Returns the start (row, col) or None."""
    lines, length = (rows, cols) if by_rows else (cols, rows)

    def at(line, pos):
        i = line * cols + pos if by_rows else pos * cols + line
        return cells[i] if i < len(cells) else EMPTY

    def taken(line, pos):
        # Outside the grid counts as taken.
        if pos < 0 or pos >= length:
            return True
        return occupied[line][pos] if by_rows else occupied[pos][line]

    m = 0
    matching = False
    for line in range(lines):
        for pos in range(length):
            if at(line, pos) == word[m]:
                if m + 1 < len(word):
                    m += 1
                    matching = True
                    continue
                start = pos - m
                m = 0
                matching = False
                if start < 0 or all(taken(line, start + k) for k in range(len(word))):
                    break  # on with the next line
                return (line, start) if by_rows else (start, line)
            elif matching:
                m = 0
                matching = False
    return None


def square_side(length):
    n = 0
    while (n + 1) * (n + 1) <= length:
        n += 1
    return n


def place_words(crossword, words, cols=None, rows=None):
    """The game's placement: longest words first (stable), each searched in
    rows, then the rest in columns. Returns {word: (row, col, 'H'|'V')}.
    Without a size the grid is the largest square the text covers."""
    if cols is None:
        cols = rows = square_side(len(crossword))
    occupied = [[False] * cols for _ in range(rows)]
    order = sorted(words, key=len, reverse=True)
    placed = {}
    for by_rows in (True, False):
        for word in order:
            if word in placed or not word:
                continue
            found = _search(crossword, cols, rows, word, occupied, by_rows)
            if found:
                r, c = found
                for k in range(len(word)):
                    if by_rows:
                        occupied[r][c + k] = True
                    else:
                        occupied[r + k][c] = True
                placed[word] = (r, c, "H" if by_rows else "V")
    return placed


class _Grid:
    def __init__(self, cols, rows):
        self.cols, self.rows = cols, rows
        self.g = [[EMPTY] * cols for _ in range(rows)]

    def get(self, r, c):
        if 0 <= r < self.rows and 0 <= c < self.cols:
            return self.g[r][c]
        return EMPTY

    def crossings(self, word, r, c, d):
        """Letters shared with the grid when `word` goes at (r, c) in direction
        d, or -1 when it does not fit the crossword rules."""
        dr, dc = (0, 1) if d == "H" else (1, 0)
        end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
        if r < 0 or c < 0 or end_r >= self.rows or end_c >= self.cols:
            return -1
        if self.get(r - dr, c - dc) != EMPTY or self.get(end_r + dr, end_c + dc) != EMPTY:
            return -1
        shared = 0
        for i, ch in enumerate(word):
            rr, cc = r + dr * i, c + dc * i
            cell = self.g[rr][cc]
            if cell == EMPTY:
                # No letter may touch the new one from the side.
                if self.get(rr + dc, cc + dr) != EMPTY or self.get(rr - dc, cc - dr) != EMPTY:
                    return -1
            elif cell == ch:
                shared += 1
            else:
                return -1
        return shared

    def put(self, word, r, c, d):
        dr, dc = (0, 1) if d == "H" else (1, 0)
        for i, ch in enumerate(word):
            self.g[r + dr * i][c + dc * i] = ch

    def text(self):
        return "".join("".join(row) for row in self.g)


def _layout(words, cols, rows, first_row, first_col, apart):
    grid = _Grid(cols, rows)
    grid.put(words[0], first_row, first_col, "H")
    centre_r, centre_c = (rows - 1) / 2.0, (cols - 1) / 2.0
    for word in words[1:]:
        best = None
        for d in ("V", "H"):
            for r in range(rows):
                for c in range(cols):
                    # Crossing letters first; a word that can cross nothing
                    # stands apart (the game only needs to find it).
                    shared = grid.crossings(word, r, c, d)
                    if shared < (0 if apart else 1):
                        continue
                    mid_r = r + (len(word) - 1) / 2.0 * (d == "V")
                    mid_c = c + (len(word) - 1) / 2.0 * (d == "H")
                    key = (-shared, abs(mid_r - centre_r) + abs(mid_c - centre_c), d, r, c)
                    if best is None or key < best[0]:
                        best = (key, r, c, d)
        if best is None:
            return None
        grid.put(word, best[1], best[2], best[3])
    return grid


def _centred(grid):
    """The same layout moved to the middle of the grid (down and right on odd
    spare cells), or None when it already sits there."""
    cells = [(r, c) for r in range(grid.rows) for c in range(grid.cols) if grid.g[r][c] != EMPTY]
    top, bottom = min(r for r, _ in cells), max(r for r, _ in cells)
    left, right = min(c for _, c in cells), max(c for _, c in cells)
    dr = (grid.rows - 1 - bottom - top + 1) // 2
    dc = (grid.cols - 1 - right - left + 1) // 2
    if dr == 0 and dc == 0:
        return None
    moved = _Grid(grid.cols, grid.rows)
    for r, c in cells:
        moved.g[r + dr][c + dc] = grid.g[r][c]
    return moved


MARKS = "@*$%^&~`|{}?"


def unmarked(text):
    """A grid or word as the game sees it: mark cells empty, marks dropped."""
    return "".join(EMPTY if ch in MARKS else ch for ch in text)


def build_level(words, cols, rows=None, apart=True):
    """A crossword text of cols x rows cells (rows defaults to cols) in which
    the game's search places every word, or None. Words may begin with marks
    (the authoring tool's, see MARKS): a mark takes a cell of its own that the
    game sees empty, and the grid is judged the way the game will see it.
    With `apart` a word that crosses nothing may stand on its own."""
    rows = cols if rows is None else rows
    order = sorted(words, key=len, reverse=True)
    if not order or len(order[0]) > max(cols, rows):
        return None
    if len(order[0]) > cols:
        # The longest word goes down: lay the grid out transposed.
        turned = build_level(words, rows, cols, apart=apart)
        if turned is None:
            return None
        return "".join(turned[c * rows + r] for r in range(rows) for c in range(cols))
    plain = [w.lstrip(MARKS) for w in words]
    starts = [rows // 2, 0, 1, rows - 1]
    for first_row in [r for i, r in enumerate(starts) if r not in starts[:i]]:
        for first_col in range(0, cols - len(order[0]) + 1):
            grid = _layout(order, cols, rows, first_row, first_col, apart)
            if grid is None:
                continue
            for candidate in (_centred(grid), grid):
                if candidate is None:
                    continue
                text = candidate.text()
                if len(place_words(unmarked(text), plain, cols, rows)) == len(set(plain)):
                    return text
    return None


def sub_words(root, vocabulary, min_len=3):
    """Vocabulary words spelled from the letters of `root`."""
    have = Counter(root)
    out = []
    for w in vocabulary:
        if len(w) < min_len or len(w) > len(root):
            continue
        need = Counter(w)
        if all(have[ch] >= k for ch, k in need.items()):
            out.append(w)
    return out


def _main(argv):
    """The authoring tool's grid generator: crossword.py WORDS COLS ROWS,
    WORDS joined with ",". Prints a line break, then ROWS lines of COLS
    characters, "-" for empty cells (marks stay in their cells); on failure
    a message on standard error and exit status 1 (2: bad arguments)."""
    import sys
    if len(argv) != 4:
        sys.stderr.write("usage: crossword.py WORDS COLS ROWS\n")
        return 2
    try:
        cols, rows = int(argv[2]), int(argv[3])
    except ValueError:
        cols = rows = 0
    if not (1 <= cols <= 40 and 1 <= rows <= 40):
        sys.stderr.write("crossword.py: COLS and ROWS take sizes from 1 to 40\n")
        return 2
    words = argv[1].split(",")
    for w in words:
        body = w.lstrip(MARKS)
        if not body or not all("a" <= ch <= "z" for ch in body) or len(w) - len(body) > 1:
            sys.stderr.write("crossword.py: not a word: %r\n" % w)
            return 2
    text = build_level(words, cols, rows)
    if text is None:
        sys.stderr.write("crossword.py: no layout of %d x %d places every word\n" % (cols, rows))
        return 1
    out = "\n" + "".join(text[r * cols:(r + 1) * cols].replace(EMPTY, "-") + "\n" for r in range(rows))
    sys.stdout.write(out)
    return 0


if __name__ == "__main__":
    import sys
    sys.exit(_main(sys.argv))
