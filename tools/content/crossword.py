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


def _search(cells, n, word, occupied, by_rows):
    """One direction of the game's search. Returns the start (row, col) or None."""
    def at(i, j):
        return cells[i * n + j] if by_rows else cells[j * n + i]

    m = 0
    matching = False
    line = 0
    while line < n:
        pos = 0
        restart = False
        while pos < n:
            if at(line, pos) == word[m]:
                if m + 1 == len(word):
                    start = pos - m
                    m = 0
                    matching = False
                    run = [(line, start + k) for k in range(len(word))]
                    def taken(cell):
                        a, b = cell
                        if b < 0 or b >= n:
                            return True
                        r, c = (a, b) if by_rows else (b, a)
                        return occupied[r][c]
                    if all(taken(cell) for cell in run) or start < 0:
                        restart = True
                        break
                    return (line, start) if by_rows else (start, line)
                m += 1
                matching = True
            elif matching:
                m = 0
                matching = False
            pos += 1
        line += 1
        if restart:
            continue
    return None


def place_words(crossword, words):
    """The game's placement: longest words first (stable), each searched in
    rows, then the rest in columns. Returns {word: (row, col, 'H'|'V')}."""
    n = int(len(crossword) ** 0.5)
    while (n + 1) * (n + 1) <= len(crossword):
        n += 1
    cells = crossword
    occupied = [[False] * n for _ in range(n)]
    order = sorted(words, key=len, reverse=True)
    placed = {}
    for word in order:
        found = _search(cells, n, word, occupied, by_rows=True)
        if found:
            r, c = found
            for k in range(len(word)):
                occupied[r][c + k] = True
            placed[word] = (r, c, "H")
    for word in order:
        if word in placed:
            continue
        found = _search(cells, n, word, occupied, by_rows=False)
        if found:
            r, c = found
            for k in range(len(word)):
                occupied[r + k][c] = True
            placed[word] = (r, c, "V")
    return placed


class _Grid:
    def __init__(self, n):
        self.n = n
        self.g = [[EMPTY] * n for _ in range(n)]

    def get(self, r, c):
        if 0 <= r < self.n and 0 <= c < self.n:
            return self.g[r][c]
        return EMPTY

    def crossings(self, word, r, c, d):
        """Letters shared with the grid when `word` goes at (r, c) in direction
        d, or -1 when it does not fit the crossword rules."""
        dr, dc = (0, 1) if d == "H" else (1, 0)
        end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
        if r < 0 or c < 0 or end_r >= self.n or end_c >= self.n:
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


def _layout(words, n, first_row, first_col):
    grid = _Grid(n)
    grid.put(words[0], first_row, first_col, "H")
    centre = (n - 1) / 2.0
    for word in words[1:]:
        best = None
        for d in ("V", "H"):
            for r in range(n):
                for c in range(n):
                    shared = grid.crossings(word, r, c, d)
                    if shared < 1:
                        continue
                    mid_r = r + (len(word) - 1) / 2.0 * (d == "V")
                    mid_c = c + (len(word) - 1) / 2.0 * (d == "H")
                    key = (-shared, abs(mid_r - centre) + abs(mid_c - centre), d, r, c)
                    if best is None or key < best[0]:
                        best = (key, r, c, d)
        if best is None:
            return None
        grid.put(word, best[1], best[2], best[3])
    return grid.text()


def build_level(words, n):
    """A crossword text of n x n cells placing every word, or None."""
    order = sorted(words, key=len, reverse=True)
    for first_row in [n // 2, 0, 1, n - 1]:
        for first_col in range(0, n - len(order[0]) + 1):
            text = _layout(order, n, first_row, first_col)
            if text is None:
                continue
            placed = place_words(text, words)
            if len(placed) == len(words):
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
