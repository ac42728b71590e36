#!/usr/bin/env python3
"""Kill the game at any instant and check that no progress is lost.

Each session runs `parkhaven --headless --script S` on one data folder; S is
made from the profile as it stands (so every step is one the game accepts:
the next colour or rim still locked, the next vehicle, the next house, a
level win with the autopilot and its rewards, feeding the pet, coins granted
as a test aid). The session is killed with SIGKILL at a seeded random
instant. Then, before the next session starts the game again on the folder:

  - PRAGMA integrity_check is ok, the profile document parses, nothing was
    moved aside (no prefs.db.corrupt-*, no ParkingStoreKey_backup*);
  - every change the session's log reports done ("DONE ...") is in the
    profile, and of the step in flight at the kill either all or none landed
    (a purchase is debited exactly when its unlock is there);
  - no counter is negative, no unlock or flag that was set is lost, wins and
    experience never go down.

usage: kill_harness.py --game build/parkhaven [--kills N] [--seed S] [--work DIR]
Prints kills per minute; exits 1 naming the first broken check.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

COUNTERS = ["coinCount", "cashCount", "energyCount", "keyCount", "foodCount", "tokenCount", "xp", "wins",
            "advanceWins", "currentRank"]
# Loose keys that, once 1, must stay 1: bought items, unlocks, one-shot flags.
KEPT_FLAG = re.compile(r"(_unlocked(_\d+)?$|^vehicle_unlocked_|^tutorial_|_showed$|_finished$|^rated_app$|"
                       r"^shared_app$|^popupads_removed$|_subscribed$)")
STARTER = 901  # the starter vehicle's id (garage keys name it)
COLOURS = range(1, 10)
RIMS = range(1, 4)
VEHICLES = range(1, 6)
VILLAGE = "VillageWindow/BottomContainer/PlayButton"


# Rough seconds each step takes on a quiet machine (the pace corrects them).
STEP_SECONDS = {"grant": 0.1, "win": 2.0, "buy": 0.6, "house": 0.6, "feed": 0.8, "nav": 0.1}


class Broken(Exception):
    pass


def read_profile(folder):
    """The preference store as the game left it: integrity, keys, profile."""
    db = os.path.join(folder, "prefs.db")
    if not os.path.exists(db):
        return None
    con = sqlite3.connect(db, timeout=5)
    try:
        check = con.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise Broken("integrity_check: %r" % (check,))
        prefs = {k: v for k, v in con.execute("SELECT key, value FROM prefs")}
    finally:
        con.close()
    aside = [f for f in os.listdir(folder) if ".corrupt-" in f]
    if aside:
        raise Broken("the store was moved aside: %s" % aside)
    backups = [k for k in prefs if k.startswith("ParkingStoreKey_backup")]
    if backups:
        raise Broken("the profile document was found unreadable and kept as %s" % backups)
    text = prefs.get("ParkingStoreKey")
    if text is None:
        return {"prefs": prefs, "store": None}
    try:
        store = json.loads(text)
    except ValueError as e:
        raise Broken("the profile does not parse: %s" % e)
    if not isinstance(store, dict) or any(not isinstance(store.get(c), int) for c in COUNTERS):
        raise Broken("the profile is not a profile document: %s" % text[:200])
    return {"prefs": prefs, "store": store}


def pref_int(state, key, default=0):
    v = state["prefs"].get(key, default)
    return v if isinstance(v, int) else default


# ---- session scripts -------------------------------------------------------

def step_grant(n):
    return ("grant", {"amount": n}, [
        "remember c0 store coinCount",
        'log "BEGIN grant amount=%d coins=$c0"' % n,
        "grant coins %d" % n,
        "expect store coinCount = $c0 + %d" % n,
        "remember c store coinCount",
        'log "DONE grant coins=$c"',
    ])


def step_win(first_level):
    lines = [
        "remember c0 store coinCount",
        "remember w0 store wins",
        'log "BEGIN win wins=$w0 coins=$c0"',
        'press "%s"' % VILLAGE,
        'press "ModeSelectionWindow/Body/StarterCard/Button"',
        'press "MissionsWindow/Body/Bottom/PlayButton"',
    ]
    if first_level:
        lines.append('press label "WHEEL"')
    lines += [
        "autopilot on",
        'wait visible "ResultWindow" timeout 300',
        "autopilot off",
        "expect store wins = $w0 + 1",
        # The win's rewards are stored with it.
        "expect store coinCount > $c0",
        "remember w store wins",
        "remember c store coinCount",
        'log "DONE win wins=$w coins=$c"',
        "wait seconds 2",
        'press "ResultWindow/Body/HomeButton"',
        'wait visible "%s" timeout 10' % VILLAGE,
        "wait seconds 1",
        # Home pays none of the result window's total.
        "expect store coinCount = $c",
        'log "DONE home coins=$c"',
    ]
    return ("win", {}, lines)


def select_starter(current):
    return ['press "VillageWindow/BottomContainer/Carousel/LeftButton"'] * current


def step_garage(kind, index):
    key = "vehicle_%d_%s_%d_unlocked" % (STARTER, kind, index)
    row = "ColorContainer/Color%d" % index if kind == "color" else "RimContainer/Rim%d" % index
    lines = [
        'press "VillageWindow/BottomContainer/GarageButton"',
        'wait visible "GarageWindow" timeout 5',
        "wait seconds 1",
    ]
    if kind == "rim":
        lines += ['press "GarageWindow/Panel/Tabs/RimsTab"', "wait seconds 1"]
    lines += [
        'press "GarageWindow/Panel/ItemPanel/Rows/%s"' % row,
        'wait visible "GarageWindow/Panel/UnlockButton" timeout 2',
        'remember price label "GarageWindow/Panel/UnlockButton/Cost/Count"',
        "remember c0 store coinCount",
        'log "BEGIN buy %s price=$price coins=$c0"' % key,
        'press "GarageWindow/Panel/UnlockButton"',
        'wait log "Garage item bought: %s" timeout 2' % key,
        "expect store coinCount = $c0 - $price",
        'expect pref "%s" = 1' % key,
        "remember c store coinCount",
        'log "DONE buy %s coins=$c"' % key,
        'press "GarageWindow/Panel/DoneButton"',
        'wait visible "%s" timeout 5' % VILLAGE,
        "wait seconds 1",
    ]
    return ("buy", {"key": key}, lines)


def step_vehicle(current, index):
    key = "vehicle_unlocked_%d" % index
    lines = ['press "VillageWindow/BottomContainer/Carousel/RightButton"'] * (index - current)
    lines += [
        'wait visible "VillageWindow/UnlockButton" timeout 2',
        'remember price label "VillageWindow/UnlockButton/Price"',
        "remember c0 store coinCount",
        'log "BEGIN buy %s price=$price coins=$c0"' % key,
        'press "VillageWindow/UnlockButton"',
        'expect pref "%s" = 1' % key,
        "expect store coinCount = $c0 - $price",
        "remember c store coinCount",
        'log "DONE buy %s coins=$c"' % key,
    ]
    return ("buy", {"key": key}, lines)


def step_house():
    lines = [
        'press "VillageWindow/KingdomCard/UpgradeButton"',
        'wait visible "VillageWindow/UpgradePanel" timeout 5',
        'remember price label "VillageWindow/UpgradePanel/UpgradeCost"',
        "remember c0 store coinCount",
        "remember x0 store xp",
        'log "BEGIN house price=$price coins=$c0 xp=$x0"',
        'press "VillageWindow/UpgradePanel/UpgradePanelButton"',
        "expect store coinCount = $c0 - $price",
        "wait seconds 6",
        "expect store xp = $x0 + 1",
        "remember x store xp",
        "remember c store coinCount",
        'log "DONE house xp=$x coins=$c"',
        "wait seconds 1",
    ]
    return ("house", {}, lines)


def step_feed():
    lines = [
        'press "VillageWindow/LeftButtons/PetsButton"',
        'wait visible "PetsWindow" timeout 5',
        "wait seconds 1",
        'press "PetsWindow/Body/Stage/TapArea"',
        "wait seconds 1",
        "remember f0 store foodCount",
        "remember c0 store coinCount",
        'log "BEGIN feed food=$f0 coins=$c0"',
        'press label "Feed"',
        'wait log "Pet fed:" timeout 5',
        "expect store foodCount = $f0 - 1",
        "remember f store foodCount",
        'log "DONE feed food=$f"',
        "wait seconds 6",
        "remember c store coinCount",
        'log "DONE petreward coins=$c"',
    ]
    return ("feed", {}, lines)


def plan_session(rng, state):
    """Steps the game accepts from this profile, in a random order."""
    store = state["store"] if state else None
    prelude = ['wait log "SceneController::Init" timeout 20', 'wait visible "%s" timeout 10' % VILLAGE,
               "wait seconds 1", "remember c store coinCount", 'log "DONE start coins=$c"']
    steps = []
    if not store or store["wins"] == 0:
        steps.append(step_win(first_level=not state or "control_type" not in state["prefs"]))
        return prelude, steps
    coins = store["coinCount"]
    if coins < 30000:
        steps.append(step_grant(40000))
    current = pref_int(state, "vehicle_index", 0)
    choices = ["grant", "win", "house", "feed", "paint", "rim", "vehicle"]
    for kind in rng.sample(choices, rng.randint(2, 4)):
        if kind == "grant":
            steps.append(step_grant(rng.choice([500, 2500, 10000])))
        elif kind == "win":
            steps.append(step_win(first_level=False))
        elif kind == "house" and store["xp"] < 9:
            steps.append(step_house())
        elif kind == "feed" and store["foodCount"] > 0:
            steps.append(step_feed())
        elif kind in ("paint", "rim"):
            name = "color" if kind == "paint" else "rim"
            left = [i for i in (COLOURS if kind == "paint" else RIMS)
                    if pref_int(state, "vehicle_%d_%s_%d_unlocked" % (STARTER, name, i)) != 1]
            if left:
                if current != 0:
                    steps.append(("nav", {}, select_starter(current) + ["wait seconds 1"]))
                    current = 0
                steps.append(step_garage(name, left[0]))
        elif kind == "vehicle":
            left = [i for i in VEHICLES if pref_int(state, "vehicle_unlocked_%d" % i) != 1]
            if left and left[0] >= current:
                steps.append(step_grant(150000))  # the later vehicles cost more than a session earns
                steps.append(step_vehicle(current, left[0]))
                current = left[0]
    return prelude, steps


# ---- checks ----------------------------------------------------------------



def session_lines(log_path, offset):
    try:
        with open(log_path, "rb") as f:
            f.seek(offset)
            return f.read().decode("utf-8", "replace").splitlines()
    except FileNotFoundError:
        return []


def values(text):
    return {k: int(v) for k, v in re.findall(r"(\w+)=(-?\d+)", text)}


def check(before, after, lines):
    """Raises Broken naming what was lost."""
    if after is None or after["store"] is None:
        if before and before["store"] is not None:
            raise Broken("the profile is gone")
        return
    s, p = after["store"], after["prefs"]
    for c in COUNTERS:
        if s[c] < 0:
            raise Broken("%s is negative: %d" % (c, s[c]))
    if before and before["store"]:
        b = before["store"]
        for c in ("wins", "advanceWins", "xp", "currentRank"):
            if s[c] < b[c]:
                raise Broken("%s went down from %d to %d" % (c, b[c], s[c]))
        for k, v in before["prefs"].items():
            if KEPT_FLAG.search(k) and v == 1 and p.get(k) != 1:
                raise Broken("the flag %s was lost" % k)
        for f in ("popAdsRemoved", "allColorsUnlocked", "allVehiclesUnlocked", "allRimsUnlocked",
                  "allStickersUnlocked", "allSteersUnlocked"):
            if b.get(f) and not s.get(f):
                raise Broken("the profile flag %s was lost" % f)

    # What the session reported done is there. Steps log "BEGIN kind [arg]
    # k=v..." before they act and "DONE kind [arg] k=v..." once the game
    # shows the change; the values are the profile's at those moments.
    coins = None        # the coins at the last line that told them
    in_flight = None    # (kind, arg, values) of a BEGIN not yet DONE
    pending_reward = False
    for line in lines:
        m = re.search(r"(BEGIN|DONE) (\w+)((?: \S+)*)$", line)
        if not m:
            continue
        what, kind, rest = m.group(1), m.group(2), m.group(3).split()
        arg = rest[0] if rest and "=" not in rest[0] else ""
        v = values(" ".join(rest))
        if what == "BEGIN":
            in_flight = (kind, arg, v)
            coins = v.get("coins", coins)
            pending_reward = False
            continue
        if kind == "buy" and p.get(arg) != 1:
            raise Broken("reported bought but not in the profile: %s" % arg)
        if kind == "win" and s["wins"] < v["wins"]:
            raise Broken("reported win %d but the profile has %d wins" % (v["wins"], s["wins"]))
        if kind == "house" and s["xp"] < v["xp"]:
            raise Broken("reported house xp %d but the profile has %d" % (v["xp"], s["xp"]))
        if kind == "feed":
            if s["foodCount"] != v["food"]:
                raise Broken("food was %d after the reported feeding, the profile has %d" % (v["food"], s["foodCount"]))
            pending_reward = True  # paid once the food has landed
        pending_reward = pending_reward and kind == "feed"
        in_flight = None
        coins = v.get("coins", coins)
    if coins is None:
        return  # killed during start-up: only the rules above apply
    delta = s["coinCount"] - coins
    if in_flight is None:
        if delta < 0 or (delta > 0 and not pending_reward):
            raise Broken("coins were %d at the last reported change, the profile has %d" % (coins, s["coinCount"]))
        return
    kind, arg, v = in_flight
    if kind == "buy":
        unlocked = p.get(arg) == 1
        if unlocked and delta != -v["price"]:
            raise Broken("%s is unlocked but the coins moved by %d, not -%d" % (arg, delta, v["price"]))
        if not unlocked and delta != 0:
            raise Broken("%s is not unlocked but the coins moved by %d" % (arg, delta))
    elif kind == "house":
        built = s["xp"] > v["xp"]
        if delta not in (0, -v["price"]):
            raise Broken("a house upgrade moved the coins by %d (price %d)" % (delta, v["price"]))
        if (delta == -v["price"]) != built:
            raise Broken("house upgrade in flight: the coins moved by %d but the house is %s" %
                         (delta, "built" if built else "not built"))
    elif kind == "grant":
        if delta not in (0, v["amount"]):
            raise Broken("a grant of %d in flight moved the coins by %d" % (v["amount"], delta))
    elif kind == "feed":
        if s["foodCount"] not in (v["food"], v["food"] - 1):
            raise Broken("a feeding in flight took food from %d to %d" % (v["food"], s["foodCount"]))
        if delta < 0:
            raise Broken("a feeding in flight lowered the coins by %d" % -delta)
    elif kind == "win":
        if s["wins"] > v["wins"] + 1:
            raise Broken("one level in flight raised wins from %d to %d" % (v["wins"], s["wins"]))
        won = s["wins"] > v["wins"]
        if won and delta <= 0:
            raise Broken("a win was recorded without its rewards (coins moved by %d)" % delta)
        if not won and delta != 0:
            raise Broken("a level in flight that was not won moved the coins by %d" % delta)


# ---- the run ---------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--kills", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="parkhaven-durability-")
    data = os.path.join(work, "data")
    if os.path.exists(data):
        shutil.rmtree(data)
    os.makedirs(data)
    log_path = os.path.join(data, "parkhaven.log")
    script_path = os.path.join(work, "session.phs")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")

    state = None
    kills = completed = stopped = 0
    reasons = {}
    pace = 1.0  # real seconds per planned second; learnt from sessions that end on their own
    started = time.monotonic()
    session = 0
    while kills < args.kills:
        session += 1
        prelude, steps = plan_session(rng, state)
        text = "\n".join(prelude + [l for _, _, ls in steps for l in ls]) + "\n"
        with open(script_path, "w") as f:
            f.write(text)
        offset = os.path.getsize(log_path) if os.path.exists(log_path) else 0
        # Anywhere in the whole session: its planned length (rough seconds
        # per step) scaled by how fast sessions have really run here.
        planned = 0.5 + sum(STEP_SECONDS.get(kind, 0.5) for kind, _, _ in steps)
        kill_at = rng.uniform(0.0, planned * pace * 1.1)
        t0 = time.monotonic()
        proc = subprocess.Popen([args.game, "--headless", "--quiet", "--env", "PRODUCTION", "--data-dir", data,
                                 "--script", script_path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        try:
            proc.wait(timeout=kill_at)
            if proc.returncode == 0:
                pace = 0.7 * pace + 0.3 * (time.monotonic() - t0) / planned
            if proc.returncode == 0:
                completed += 1
            else:
                stopped += 1
                err = proc.stderr.read().decode("utf-8", "replace").strip()
                if "in use" in err:
                    raise SystemExit("durability: the data folder is still held by another game: " + err)
                # A step the game refused (say, a pet that is not hungry) ends
                # the session early; the checks below still run.
                reason = re.sub(r"^.*?: line \d+: ", "", err.splitlines()[-1] if err else "exit %d" % proc.returncode)
                reasons[reason[:80]] = reasons.get(reason[:80], 0) + 1
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            kills += 1
        proc.stderr.close()
        lines = session_lines(log_path, offset)
        try:
            after = read_profile(data)
            check(state, after, lines)
        except Broken as e:
            keep = os.path.join(work, "failed-session-%d" % session)
            shutil.copytree(data, keep, dirs_exist_ok=True)
            shutil.copy(script_path, keep)
            print("durability: session %d (seed %d, killed at %.3f s): %s\n  kept in %s" %
                  (session, args.seed, kill_at, e, keep))
            sys.exit(1)
        state = after
    minutes = (time.monotonic() - started) / 60.0
    s = state["store"] if state and state["store"] else {}
    print("durability: %d kills, %d sessions ran to the end, %d stopped early; %.1f kills per minute; "
          "profile wins %s, xp %s, coins %s, %d unlock keys" %
          (kills, completed, stopped, kills / minutes if minutes > 0 else 0.0, s.get("wins"), s.get("xp"),
           s.get("coinCount"), sum(1 for k, v in (state["prefs"].items() if state else []) if KEPT_FLAG.search(k) and v == 1)))
    for reason, n in sorted(reasons.items(), key=lambda r: -r[1])[:5]:
        print("  stopped early %d times: %s" % (n, reason))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
