"""Word levels, battle lane layouts and the three CSV tables.

missionconfig.csv is read twice by the game: as word levels (rows after the
header) and as raw lines, line N being the lane layout of battle mission N.
Layout characters are "-" (open ground), "T" (trench), "x" (barbed wire) and
"B" (bunker); every other character is ignored. To keep the two readings
apart, column 1 of each line (which the word reader skips) carries the lane
layout, and the other columns never hold a layout character: words have no
"x", grids use "#" for empty cells, and rewards are digits.
"""

import math
import random

from crossword import build_level, building_letters, place_words, sub_words
from dictionary import listed_words
from words import WORDS

WORD_ROWS = 150
# The side of every level's square grid as the authoring tool lays it out
# (tools/content/make_word_levels.sh); the plan's sizes only choose words.
TOOL_GRID = 8
KINGDOMS = 6


def trench_count(mission):
    if mission < 3:
        return 2
    return math.ceil(mission / 20 + 2)


# The local-network battle: both players see their own side on the left and
# mirror the other's x, so the lane reads the same from either end.
NETWORK_LANE = "--T---T---T---T--"


def lane_layout(mission):
    """Lane of battle mission N: approach, trenches with growing gaps, wire in
    front of the enemy's trenches from mission 8, a bunker from mission 15.
    Mission 101 (the local-network battle) is NETWORK_LANE."""
    if mission == 101:
        return NETWORK_LANE
    trenches = trench_count(mission)
    parts = ["--"]
    for t in range(trenches):
        gap = 3 + (t % 2) + (1 if mission > 40 else 0)
        enemy_half = t >= trenches // 2
        if enemy_half and mission >= 8 and t == trenches // 2:
            parts.append("-x")
            gap -= 1
        parts.append("-" * gap)
        parts.append("T")
    if mission >= 15:
        parts.append("--B")
    parts.append("--")
    return "".join(parts)


def word_reward(level):
    return 100 + 10 * ((level - 1) // 2)


def _level_plan(level):
    """(root length, word count, grid size) for a level."""
    if level <= 10:
        return 4, 3, 5
    if level <= 30:
        return 5, 4, 6
    if level <= 70:
        return 6, 5, 7
    if level <= 110:
        return 6, 6, 8
    return 7, 6, 8


def _roots(length):
    return [w for w in WORDS if len(w) == length and len(set(w)) >= length - 1]


def word_plan():
    """The words of levels 1..WORD_ROWS. Levels 1 and 2 are the
    introduction's: "word", then exactly "coin" and "icon". A root is taken
    when its words lay out as a connected crossword of the plan's size; the
    grids themselves are the authoring tool's (word_levels.txt)."""
    rng = random.Random(20240611)
    # Every level word must be in the game's dictionary (no proper nouns).
    listed = listed_words()
    levels = [["word", "row"], ["coin", "icon"]]
    used_roots = {"word", "coin"}
    pools = {n: _roots(n) for n in (4, 5, 6, 7)}
    for n in pools:
        rng.shuffle(pools[n])
    while len(levels) < WORD_ROWS:
        level = len(levels) + 1
        root_len, count, size = _level_plan(level)
        made = None
        # Longer roots run out first; fall back to one letter shorter.
        tries = [(root_len, count)] + ([(root_len - 1, count)] if root_len > 4 else [])
        for root in [r for rl, _ in tries for r in pools[rl]]:
            if root in used_roots:
                continue
            candidates = [w for w in sub_words(root, WORDS) if w != root and w in listed]
            if len(candidates) < count - 1:
                continue
            candidates.sort(key=lambda w: (-len(w), w))
            words = [root] + candidates[: count - 1]
            if build_level(words, size, apart=False) is None:
                # Try a different mix of shorter words before giving up on the root.
                words = [root] + candidates[-(count - 1):]
                if build_level(words, size, apart=False) is None:
                    continue
            used_roots.add(root)
            made = words
            break
        if made is None:
            raise SystemExit("no root word left for level %d" % level)
        levels.append(made)
    return levels


def list_txt(plan):
    """The authoring tool's "list.txt": level number, ",", the words joined
    with ";"."""
    return "".join("%d,%s\n" % (i, ";".join(words)) for i, words in enumerate(plan, start=1))


def read_word_levels(path, plan):
    """[(words, crossword)] from the tool's joined output (level number,
    words, grid), checked against the plan: one line per level, in order."""
    levels = []
    with open(path, encoding="ascii") as f:
        for n, line in enumerate(f.read().splitlines(), start=1):
            cols = line.split(",")
            if len(cols) != 3:
                raise SystemExit("%s:%d: want level,words,grid" % (path, n))
            level, words, grid = int(cols[0]), cols[1].split(";"), cols[2]
            if level != len(levels) + 1 or level > len(plan) or words != plan[level - 1]:
                raise SystemExit("%s:%d: level %d is not the plan's next level (run make_word_levels.sh)"
                                 % (path, n, level))
            if len(grid) != TOOL_GRID * TOOL_GRID or len(place_words(grid, words)) != len(words):
                raise SystemExit("%s:%d: the grid of level %d does not place its words" % (path, n, level))
            levels.append((words, grid))
    if len(levels) != len(plan):
        raise SystemExit("%s: %d levels, the plan has %d (run make_word_levels.sh)" % (path, len(levels), len(plan)))
    return levels


def mission_csv(levels):
    lines = [lane_layout(1) + ",words,crossword,reward"]
    for i, (words, grid) in enumerate(levels, start=1):
        lines.append("%s,%s,%s,%d" % (lane_layout(i + 1), ";".join(words), grid, word_reward(i)))
    return "\n".join(lines) + "\n"


def token_csv(levels):
    """Tokens of level k equal the length of one of its words, so the word
    game can put one token on each letter of a word of that length."""
    lines = ["level,tokens,food"]
    for i, (words, _grid) in enumerate(levels, start=1):
        tokens = 0
        if i >= 3 and i % 2 == 1:
            tokens = min(len(w) for w in words)
        lines.append("%d,%d,0" % (i, tokens))
    return "\n".join(lines) + "\n"


def house_costs():
    """Coins of the ten house upgrades of each kingdom, rising within a
    kingdom and from one kingdom to the next."""
    bases = [300, 1500, 4000, 8000, 13000, 20000]
    costs = []
    for base in bases[:KINGDOMS]:
        for step in range(10):
            value = base * (1.0 + 0.15 * step)
            costs.append(int(round(value / 50.0)) * 50)
    return costs


def house_csv(costs):
    return "".join("%d,%d\n" % (i, c) for i, c in enumerate(costs, start=1))


def check_letters(words):
    letters = building_letters(words)
    return 3 <= len(letters) <= 8
