"""The word game's dictionary: eleven lists "words/0.txt" to "words/10.txt",
list n holding every word of n letters, made from Debian's wamerican word
list (/usr/share/dict/american-english, installed by scripts/install-deps.sh).

Form of a list: lower-case a-z words of exactly n letters, sorted, each once,
separated by single spaces, no line break. Entries with capitals (proper
nouns such as "June"), apostrophes or accents are left out. Lists 0 to 2 are
empty: a bonus word needs at least three letters.
"""

import os
import re

SOURCE = "/usr/share/dict/american-english"
MAX_LENGTH = 10
MIN_BONUS_LENGTH = 3
_WORD = re.compile(r"[a-z]+")


def _source_words():
    if not os.path.exists(SOURCE):
        raise SystemExit("missing %s: install the Debian package wamerican "
                         "(scripts/install-deps.sh)" % SOURCE)
    with open(SOURCE, encoding="utf-8") as f:
        return {line.strip() for line in f if _WORD.fullmatch(line.strip())}


def listed_words():
    """Every word the lists hold (three to ten letters)."""
    return {w for w in _source_words() if MIN_BONUS_LENGTH <= len(w) <= MAX_LENGTH}


def word_lists(words=None):
    """{"words/N.txt": text} for N = 0..10."""
    words = listed_words() if words is None else words
    out = {}
    for n in range(MAX_LENGTH + 1):
        of_length = sorted(w for w in words if len(w) == n) if n >= MIN_BONUS_LENGTH else []
        out["words/%d.txt" % n] = " ".join(of_length)
    return out
