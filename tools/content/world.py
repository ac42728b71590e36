"""World content: kingdoms, pets, locations, maps, driving-school lessons,
tutorials, notifications, menu entries and the village's vehicles."""

from common import item, cost, text

KINGDOMS = [
    (851, "Harbor Town", "KingdomHarbor", "kingdom_harbor"),
    (852, "Green Valley", "KingdomValley", "kingdom_valley"),
    (853, "Sunny Bay", "KingdomBay", "kingdom_bay"),
    (854, "Snow Peak", "KingdomSnow", "kingdom_snow"),
    (855, "Desert Oasis", "KingdomOasis", "kingdom_oasis"),
    (856, "Royal City", "KingdomRoyal", "kingdom_royal"),
]


def kingdoms(house_costs):
    out = []
    for k, (kid, name, prefab, event) in enumerate(KINGDOMS):
        upc = ",".join(str(c) for c in house_costs[10 * k: 10 * k + 10])
        out.append(item(kid, name.upper().replace(" ", "_"), {
            "C": {"n": text(name), "pn": prefab, "th": "thumb_" + event, "upc": upc}, "AN": {"aen": event}}))
    return out


PETS = [(871, "Biscuit", "PetDog", "PetWorldMeadow"), (872, "Whiskers", "PetCat", "PetWorldGarden"),
        (873, "Pip", "PetParrot", "PetWorldJungle")]


def pets():
    return [item(pid, name.upper(), {"C": {"n": text(name), "pn": pn, "pwn": pwn}}) for pid, name, pn, pwn in PETS]


def locations():
    # Walked in ascending id order: 445, 446, 448, 449, 450, 627.
    rows = [
        (445, "Training grounds", "LOCATION_1", "location_1", 0, None, 1, 20),
        (446, "River crossing", "LOCATION_2", "location_2", 2, (148, 5000), 21, 40),
        (448, "Cold war front", "COLDWAR", "coldwar", 4, (272, 150), 41, 60),
        (449, "Intense war", "INTENSE_WW", "intense_war", 6, (272, 250), 61, 80),
        (450, "Mountain pass", "LOCATION_3", "location_3", 8, (148, 40000), 81, 90),
        (627, "Last stand", "LOCATION_4", "location_4", 10, (148, 80000), 91, 100),
    ]
    return [item(lid, name.upper().replace(" ", "_"), {"C": {
        "n": text(name), "th": "thumb_" + evt, "sm": sm, "em": em, "evtn": evt, "sf": evt + "_unlocked",
        "ur": ur, "c": cost(*price) if price else None, "lt": lt}})
        for lid, name, lt, evt, ur, price, sm, em in rows]


def maps():
    return [item(461, "VILLAGE_MAP", {"C": {"n": text("Village map"), "th": "map_village"}}),
            item(462, "BATTLE_MAP", {"C": {"n": text("Battle map"), "th": "map_battle"}}),
            item(463, "WORLD_MAP", {"C": {"n": text("World map"), "th": "map_world"}})]


# Twelve lessons; the test asks for each description and shows four signs.
LESSONS = [
    ("Stop sign", "Come to a full stop at the line and give way to all traffic.", "lesson_stop"),
    ("Give way", "Slow down and let traffic on the main road pass first.", "lesson_give_way"),
    ("No entry", "Vehicles must not enter this road from your side.", "lesson_no_entry"),
    ("Speed limit", "Do not drive faster than 30 miles per hour here.", "lesson_speed_limit"),
    ("Pedestrian crossing", "Be ready to stop for people crossing the road.", "lesson_crossing"),
    ("No parking", "You may not park your vehicle here at any time.", "lesson_no_parking"),
    ("Roundabout", "Give way to traffic already going round the roundabout.", "lesson_roundabout"),
    ("One way street", "Traffic may only travel in the direction of the arrow.", "lesson_one_way"),
    ("Traffic lights", "Red means stop; amber, get ready to stop; green, go if the way is clear.",
     "lesson_traffic_lights"),
    ("School zone", "Children may cross here: drive slowly and watch out.", "lesson_school"),
    ("Road works", "Workers ahead: reduce speed and follow the temporary signs.", "lesson_road_works"),
    ("Parking bay", "Park inside the marked lines and leave room for the next car.", "lesson_parking_bay"),
]


def lessons():
    return [item(881 + i, "LESSON_%02d" % (i + 1), {"C": {"n": text(name), "dsc": text(dsc), "th": th}})
            for i, (name, dsc, th) in enumerate(LESSONS)]


def tutorials():
    # Battle and village tutorials start from their own screens, so they
    # target no level (0 is never a level to beat); the word-game
    # introduction plays on level 1.
    rows = [(112, 0, "TUTORIAL_TRENCH_ACTION"), (117, 0, "TUTORIAL_DRAG_N_DROP"), (118, 0, "TUTORIAL_SWIPE"),
            (664, 0, "TUTORIAL_BOOSTER"), (665, 0, "TUTORIAL_ARTILLERY"), (693, 0, "TUTORIAL_HOUSE_UPGRADE"),
            (700, 1, "TUTORIAL_INTRO")]
    return [item(tid, evt, {"C": {"tm": tm, "evtn": evt}}) for tid, tm, evt in rows]


def notifications():
    return [
        item(951, "LAPSE_REMINDER", {"C": {"iln": 1, "t": 1440, "n": text("Your village misses you"),
                                           "dsc": text("The houses are waiting for their builder!")},
                                     "AN": {"aen": "notif_lapse"}}),
        item(952, "FIRST_DAY", {"C": {"itfi": 1, "t": 180, "n": text("Fuel is full"),
                                      "dsc": text("Your tank is full again. Time for a drive!")},
                                "AN": {"aen": "notif_first_day"}}),
        # Non-ASCII text is written as \u escapes (a star here).
        item(953, "DAILY_GIFT", {"C": {"t": 18.30, "dy": 1, "n": text("Daily gift \\u2605"),
                                       "dsc": text("A new daily reward is ready to collect.")},
                                 "AN": {"aen": "notif_daily_gift"}}),
    ]


def menu_items():
    return [item(666, "SETTINGS", {"C": {"n": text("Settings"), "th": "menu_settings"}}),
            item(668, "QUIT_LEVEL", {"C": {"n": text("Quit level"), "th": "menu_quit"}}),
            item(669, "KINGDOM_MAP", {"C": {"n": text("Kingdom map"), "th": "menu_map"}}),
            item(676, "VILLAGE", {"C": {"n": text("Close village"), "th": "menu_home"}})]


# The village carousel, in index order; prices match the village's table.
VEHICLES = [
    (901, "City hatch", 0, "VehicleCityHatch"), (902, "Delivery van", 5000, "VehicleDeliveryVan"),
    (903, "Pickup", 15000, "VehiclePickup"), (904, "Sports coupe", 30000, "VehicleSportsCoupe"),
    (905, "School bus", 60000, "VehicleSchoolBus"), (906, "Fire truck", 90000, "VehicleFireTruck"),
]


def driving_vehicles():
    return [item(vid, name.upper().replace(" ", "_"), {
        "C": {"n": text(name), "dsc": text("A vehicle for the parking levels."), "iv": 1, "ur": 0,
              "c": cost(148, price) if price else None},
        "R": {"th": "thumb_" + prefab.lower(), "apn": prefab}})
        for vid, name, price, prefab in VEHICLES]
