#!/usr/bin/env python3
"""Writes the shop's card templates (assets/UI/ShopItems, one per prefabName
of the shop products) and the shop, deal, remove-adverts, energy, advert,
rating, sharing, social, feedback and classic main menu windows, from the
shared parts of tools/ui_templates/generate.py.

Layout is for the 1500 x 750 reference canvas. Written by generate.py; run from anywhere:
    python3 tools/ui_templates/generate.py
Deterministic; the output is committed.
"""
import generate as ui  # the shared parts; this script's folder is on the path

node, rect, image, text, shadow, STRETCH = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH
WHITE, INK, INK_SOFT, GOLD, CREAM = ui.WHITE, ui.INK, ui.INK_SOFT, ui.GOLD, ui.CREAM
button, round_button, window, hero_icon, body_text = ui.button, ui.round_button, ui.window, ui.hero_icon, ui.body_text

PAPER = [1, 0.96, 0.88, 1]
STAR_OFF = [0.55, 0.55, 0.62, 1]


def sliced(sprite, color=None, raycast=False):
    c = {"type": "Image", "sprite": sprite, "imageType": "Sliced", "raycastTarget": raycast}
    if color:
        c["color"] = color
    return c


def badge(name, caption, colour, pos, active=False):
    return node(name, rect(pos, (130, 44)), [sliced("button_" + colour)],
                [node("Text", STRETCH, [text(caption, 22, True, color=WHITE), shadow()])], active=active)


def offer(pos):
    return node("Offer", rect(pos, (96, 96)), [image("badge")],
                [node("Text", rect((0, 2), (90, 50)), [text("-0%", 26, True, color=WHITE), shadow()])], active=False)


def buy_button(path, pos, size, colour="green", popup=False):
    """The price pill: action word above, cost icon and amount below; a tap buys."""
    cost, code = ("CostForPopup", "CodeForPopup") if popup else ("Cost", "Code")
    kids = [
        node("Shine", rect((0, 0), (size[0] - 16, size[1] - 16)), [image("glow", [1, 1, 0.85, 0.55])], active=False),
        node("Action", rect((0, size[1] / 2 - 20), (size[0] - 20, 28)), [text("BUY", 22, True, color=WHITE), shadow()]),
        node("CostIcon", rect((-size[0] / 2 + 40, -12), (38, 38)), [image("icon_coin", preserve=True)]),
        node(cost, rect((18, -12), (size[0] - 80, 40)), [text("0", 30, True, color=WHITE, best_fit=True), shadow()]),
        node(code, rect((size[0] / 2 - 34, -12), (60, 30)), [text("", 18, True, color=WHITE)], active=False),
        node("AdIcon", rect((-size[0] / 2 + 40, -12), (38, 38)), [image("icon_play", preserve=True)], active=False),
    ]
    return node("BuyButton", rect(pos, size), [{"type": "WindowButtonCtrl", "action": "OnClickThis", "target": "."}],
                kids, template="UI/Parts/Button_" + colour)


def card(name, size, colour, body_colour=PAPER, thumb_size=130, wide=False, timer=False, popup=False):
    """One product card (ShopItemCtrl). `Container` is the card's body; a
    popup card also has `PopupBody`, shown instead inside the deal popup."""
    w, h = size
    fields = {"type": "ShopItemCtrl", "Container": "Container", "BGForPacks": "Container/PacksBG",
              "BuyButtonImage": "Container/BuyButton", "BuyButtonSpriteForPacks": "button_orange",
              "BuyButtonShine": "Container/BuyButton/Shine", "ActionText": "Container/BuyButton/Action",
              "WatchAdsIcon": "Container/BuyButton/AdIcon", "ResourceIcon": "Container/BuyButton/CostIcon",
              "CostText": "Container/BuyButton/Cost", "CurrencyCodeText": "Container/BuyButton/Code",
              "OfferPanel": "Container/Offer", "OfferText": "Container/Offer/Text",
              "BestDealComponent": "Container/BestDeal", "HotDealComponent": "Container/HotDeal",
              "ExtraItemPanel": "Container/Extra"}
    shared = "" if popup else "Container/"
    fields.update({"Thumb": shared + "Art/Thumb", "NameText": shared + "Name", "DescriptionText": shared + "Description"})
    if wide:
        art = node("Art", rect((-w / 2 + thumb_size / 2 + 40, 10), (thumb_size + 30, thumb_size + 30)), [image("circle_" + colour)],
                   [node("Thumb", rect((0, 0), (thumb_size, thumb_size)), [image("icon_gift", preserve=True)])])
        # A short card keeps its price pill at the right, beside the texts.
        short = h < 200
        tw = w - thumb_size - 140 - (250 if short else 0)
        tx = -w / 2 + thumb_size + 70 + tw / 2
        name_n = node("Name", rect((tx, h / 2 - 50), (tw, 50)), [text("", 34, True, "MiddleLeft", INK, best_fit=True)])
        desc = node("Description", rect((tx, h / 2 - 100), (tw, 50)), [text("", 24, False, "MiddleLeft", INK_SOFT, best_fit=True)])
        buy = buy_button("", (w / 2 - 140, 0 if short else -h / 2 + 60), (220, 80), "green")
    else:
        art = node("Art", rect((0, h / 2 - thumb_size / 2 - 62), (thumb_size + 24, thumb_size + 24)), [image("circle_" + colour)],
                   [node("Thumb", rect((0, 0), (thumb_size, thumb_size)), [image("icon_gift", preserve=True)])])
        name_n = node("Name", rect((0, h / 2 - 34), (w - 24, 40)), [text("", 26, True, color=INK, best_fit=True)])
        desc = node("Description", rect((0, -h / 2 + 118), (w - 24, 44)), [text("", 19, False, color=INK_SOFT, best_fit=True)])
        buy = buy_button("", (0, -h / 2 + 50), (w - 40, 78), "green")
    body = [
        node("BG", STRETCH, [sliced("panel", body_colour, True)]),
        node("PacksBG", rect((0, 0), (w - 14, h - 14)), [sliced("panel_inner", [0.93, 0.86, 1.0, 1])], active=False),
    ]
    if not popup:
        body += [art, name_n, desc]
    body += [
        buy,
        offer((w / 2 - 40, h / 2 - 100) if not wide else (w / 2 - 40, h / 2 - 30)),
        badge("BestDeal", "BEST DEAL", "purple", (-w / 2 + 74, h / 2 - 4)),
        badge("HotDeal", "HOT!", "red", (-w / 2 + 74, h / 2 - 4)),
        node("Extra", rect((-w / 2 + 70, -h / 2 + 112) if not wide else (60, -h / 2 + 60), (110, 44)), [
            sliced("panel_inner", [1, 0.92, 0.7, 1]),
            {"type": "ResourceItemCtrl", "Icon": "Container/Extra/Icon", "CountText": "Container/Extra/Count"},
        ], [node("Icon", rect((-32, 0), (36, 36)), [image("icon_star", preserve=True)]),
            node("Count", rect((18, 0), (64, 36)), [text("0", 24, True, color=INK)])], active=False),
    ]
    if timer:
        fields["CountDownTimer"] = "Container/Timer"
        body.append(node("Timer", rect((-w / 2 + 150, -h / 2 + 50), (220, 50)), [
            sliced("panel_dark", [0.12, 0.14, 0.26, 0.9]),
            {"type": "CountDownTimerCtrl", "TimerText": "Container/Timer/Text"},
        ], [node("Clock", rect((-84, 0), (34, 34)), [image("icon_energy", preserve=True)]),
            node("Text", rect((18, 0), (160, 40)), [text("00:00:00", 26, True, color=WHITE), shadow()])]))
    kids = [node("Container", STRETCH, None, body)]
    if popup:
        fields.update({"ContainerForPopup": "PopupBody", "CostTextForPopup": "PopupBody/BuyButton/CostForPopup",
                       "CurrencyCodeTextForPopup": "PopupBody/BuyButton/CodeForPopup"})
        kids = [art, name_n, desc] + kids + [node("PopupBody", STRETCH, None, [
            buy_button("", (0, -h / 2 + 56), (300, 86), "orange", popup=True),
        ], active=False)]
        # the shared parts sit above both bodies
        kids = kids[3:] + kids[:3]
    comps = [fields, {"type": "LayoutElement", "preferredWidth": w, "preferredHeight": h}]
    return node(name, rect((0, 0), size), comps, kids)


def cards():
    return {
        "ShopItems/ShopItemDefault": card("ShopItemDefault", (250, 340), "yellow"),
        "ShopItems/ShopItemCratePack": card("ShopItemCratePack", (250, 340), "purple", [0.98, 0.93, 1, 1]),
        "ShopItems/ShopItemMap": card("ShopItemMap", (300, 340), "green", [0.92, 0.98, 0.9, 1], 150),
        "ShopItems/ShopItemWatchAd": card("ShopItemWatchAd", (250, 340), "blue", [0.9, 0.96, 1, 1]),
        "ShopItems/ShopItemRemoveAds": card("ShopItemRemoveAds", (620, 240), "red", PAPER, 130, wide=True),
        "ShopItems/ShopItemValue": card("ShopItemValue", (620, 150), "orange", [1, 0.95, 0.82, 1], 90, wide=True),
        "ShopItems/DealPremiumPack": card("DealPremiumPack", (820, 330), "purple", [0.97, 0.92, 1, 1], 170, wide=True, timer=True),
        "ShopItems/DealOpportunityPack": card("DealOpportunityPack", (820, 330), "blue", [0.9, 0.96, 1, 1], 170, wide=True, timer=True),
        "ShopItems/DealPopupUnlockAll": card("DealPopupUnlockAll", (620, 330), "yellow", PAPER, 150, popup=True),
    }


# ---------------------------------------------------------------- shop

def tab(i, caption, icon, x):
    return node("Tab%d" % i, rect((x, 0), (250, 66)), [
        sliced("tab_off", raycast=True), {"type": "Button", "transition": "None"},
        {"type": "ShopWindowTabItemCtrl", "tabIndex": i, "ToggleGraphic": "Body/Tabs/Tab%d/On" % i,
         "Icon": "Body/Tabs/Tab%d/Icon" % i, "Text": "Body/Tabs/Tab%d/Label" % i},
    ], [node("On", STRETCH, [sliced("tab_on", [1, 0.62, 0.2, 1])], active=i == 0),
        node("Icon", rect((-86, 2), (46, 46)), [image(icon, preserve=True)]),
        node("Label", rect((26, 0), (170, 56)), [text(caption, 28, True, color=WHITE), shadow()])])


def shop_set(name, path, card_template):
    content = "Body/%s/Set/Scroll/Content" % name
    return node(name, rect((0, 40), (1300, 350)), None, [
        node("Set", STRETCH, [{"type": "ShopSetItemCtrl", "ShopItem": card_template, "DataList": content,
                               "LoadingLabel": "Body/%s/Set/Loading" % name}], [
            node("Loading", rect((0, 0), (400, 60)), [text("Loading...", 30, True, color=INK_SOFT)]),
            node("Scroll", STRETCH, [
                sliced("panel_inner", [0.95, 0.9, 0.8, 1], True), {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": content, "horizontal": True, "vertical": False},
            ], [node("Content", rect((12, 0), (3000, 340), (0, 0.5), pivot=(0, 0.5)), [
                {"type": "HorizontalLayoutGroup", "spacing": 14, "childForceExpandWidth": False, "childForceExpandHeight": False,
                 "childControlWidth": False, "childControlHeight": False, "childAlignment": "MiddleLeft"},
                {"type": "DataListComponentCtrl"},
            ])]),
        ]),
    ], active=path == 0)


def shop_window():
    body = [
        node("Tabs", rect((-250, 248), (560, 66)), [
            {"type": "TabComponentCtrl", "tabs": ["Body/Tabs/Tab0", "Body/Tabs/Tab1"],
             "tabContents": ["Body/CashPage", "Body/PacksPage"]},
        ], [tab(0, "COINS", "icon_coin", -130), tab(1, "PACKS", "icon_gift", 130)]),
        shop_set("CashPage", 0, "UI/ShopItems/ShopItemDefault"),
        shop_set("PacksPage", 1, "UI/ShopItems/ShopItemDefault"),
        node("Sets", rect((0, 0), (10, 10)), [{"type": "DataListComponentCtrl"}]),
        node("Value", rect((-280, -215), (620, 150)), None, [], template="UI/ShopItems/ShopItemValue"),
        button("MoreOffersButton", "MORE OFFERS", "purple", (420, -215), (330, 90), "OnClickMoreOffers", "icon_gift", caption_size=28),
    ]
    w = window("ShopWindow", "ShopWindowCtrl", "SHOP", (1340, 600), body, {
        "TabComponent": "Tabs", "ScrollView": "CashPage/Set/Scroll", "DataList": "Sets", "MoreOffersButton": "MoreOffersButton",
        "CashShopSetItem": "CashPage/Set", "PacksShopSetItem": "PacksPage/Set", "ValueForMoneyShopItem": "Value",
    })
    return w


# ---------------------------------------------------------------- deals and remove-ads

def deal_window():
    body = [
        node("Premium", STRETCH, None, [
            node("Card", rect((0, 10), (820, 330)), None, [], template="UI/ShopItems/DealPremiumPack"),
            body_text("Everything for a fresh start, and every paint colour.", (0, -200), (800, 50), 26),
        ]),
        node("Opportunity", STRETCH, None, [
            node("Card", rect((0, 10), (820, 330)), None, [], template="UI/ShopItems/DealOpportunityPack"),
            body_text("A quick boost of coins, fuel and keys.", (0, -200), (800, 50), 26),
        ], active=False),
    ]
    return window("DealWindow", "DealWindowCtrl", "SPECIAL DEAL", (960, 560), body, {
        "DealComponents": ["Body/Premium", "Body/Opportunity"], "PremiumPack": "Premium/Card", "OpportunityPack": "Opportunity/Card",
    })


def deal_popup_window():
    body = [node("Container", rect((0, -10), (620, 330)), None, [])]
    return window("DealPopupWindow", "DealPopupWindowCtrl", "LIMITED OFFER", (760, 480), body, {"Container": "Container"})


def remove_ads_window():
    body = [
        hero_icon("icon_close", (0, 150), 70, "Badge"),
        node("Card", rect((0, -70), (620, 240)), None, [], template="UI/ShopItems/ShopItemRemoveAds"),
    ]
    return window("RemoveAdsWindow", "RemoveAdsWindowCtrl", "NO ADS", (820, 560), body, {"ShopItem": "Card"})


# ---------------------------------------------------------------- energy and adverts

def out_of_energy_window():
    body = [
        hero_icon("icon_energy", (0, 120), 110, "Badge"),
        body_text("You are out of fuel! The next one arrives in:", (0, 10), (680, 50), 30, INK),
        node("Timer", rect((0, -50), (260, 60)), [sliced("panel_dark", [0.12, 0.14, 0.26, 0.9]),
                                                  {"type": "CountDownTimerCtrl", "TimerText": "Body/Timer/Text"}],
             [node("Text", STRETCH, [text("00:00", 34, True, color=WHITE), shadow()])]),
        button("WatchButton", "+1 FREE", "green", (-170, -170), (300, 90), "OnClickWatchButton", "icon_play"),
        button("BuyButton", "SHOP", "orange", (170, -170), (300, 90), "OnClickBuyButton", "icon_cart"),
    ]
    return window("OutOfEnergyWindow", "OutOfEnergyWindowCtrl", "NO FUEL", (860, 560), body, {"Timer": "Timer"})


def fuel_reward_window():
    body = [
        hero_icon("icon_energy", (0, 110), 110, "Badge"),
        node("Reward", rect((0, -10), (300, 70)), [sliced("panel_inner", [1, 0.95, 0.84, 1])], [
            node("Icon", rect((-90, 0), (52, 52)), [image("icon_energy", preserve=True)]),
            node("Count", rect((30, 0), (180, 60)), [text("+6", 40, True, color=INK)])]),
        body_text("Watch a short video to refuel.", (0, -80), (600, 50), 28),
        button("WatchButton", "WATCH", "green", (0, -170), (300, 90), "OnClickWatchButton", "icon_play"),
    ]
    return window("FuelRewardAdWindow", "FuelRewardAdWindowCtrl", "FREE FUEL", (820, 540), body, {"RewardCountText": "Reward/Count"})


def ad_window():
    body = [
        node("Screen", rect((0, 40), (680, 300)), [sliced("panel_dark", [0.1, 0.12, 0.2, 1])], [
            hero_icon("icon_play", (0, 30), 90, "Play"),
            node("Caption", rect((0, -100), (600, 50)), [text("Your advert plays here", 30, True, color=WHITE), shadow()])]),
        button("FinishButton", "CONTINUE", "green", (0, -190), (300, 84), "OnClickFinishButton", "icon_play"),
    ]
    w = window("AdWindow", "AdWindowCtrl", "ADVERT", (820, 560), body, {"FinishButton": "FinishButton"})
    # the frame's close button asks the window first
    return w


def watch_and_earn_window():
    body = [
        body_text("Watch a short video and earn coins.", (0, 190), (680, 50), 28),
        node("Card", rect((0, -40), (250, 340)), None, [], template="UI/ShopItems/ShopItemWatchAd"),
    ]
    return window("WatchAndEarnWindow", "WatchAndEarnWindowCtrl", "WATCH & EARN", (760, 600), body, {"ShopItem": "Card"})


# ---------------------------------------------------------------- rating, share, social, feedback

def stars(y):
    return node("Stars", rect((0, y), (600, 110)), None, [
        node("Star%d" % i, rect((-240 + i * 120, 0), (104, 104)), [
            image("icon_star", STAR_OFF, raycast=True, preserve=True),
            {"type": "Button", "transition": "None"}, {"type": "DefaultButtonCtrl"},
            {"type": "WindowButtonCtrl", "action": "OnClickRateStar%d" % i},
        ]) for i in range(5)])


def rating_window(name, comp, title, body_line, extra):
    body = [body_text(body_line, (0, 150), (720, 70), 32, INK), stars(40)] + extra
    w = window(name, comp, title, (860, 560), body, {"RateStars": ["Body/Stars/Star%d" % i for i in range(5)],
                                                     "RewardCountText": "Reward/Count"})
    w["components"][1]["RateStarInActiveColor"] = STAR_OFF
    return w


def reward_line(y, count):
    return node("Reward", rect((0, y), (260, 60)), [sliced("panel_inner", [1, 0.95, 0.84, 1])], [
        node("Icon", rect((-80, 0), (46, 46)), [image("icon_coin", preserve=True)]),
        node("Count", rect((24, 0), (160, 52)), [text(count, 34, True, color=INK)])])


def rate_app_window():
    return rating_window("RateAppWindow", "RateAppWindowCtrl", "RATE US", "Enjoying Parkhaven? Tell us with a few stars!", [
        reward_line(-60, "+300"),
        button("OkButton", "OK", "blue", (-170, -175), (280, 84), "OnClickOKButton", "icon_check"),
        button("RateButton", "RATE", "green", (170, -175), (280, 84), "OnClickRateButton", "icon_star"),
    ])


def star_click_window():
    return rating_window("StarClickWindow", "StarClickWindowCtrl", "HOW DO YOU LIKE IT?", "Tap a star: your first rating brings a new vehicle!", [
        reward_line(-70, "+300"),
        node("Vehicle", rect((0, -170), (420, 60)), [sliced("panel_inner", [0.9, 0.96, 1, 1])], [
            node("Icon", rect((-160, 0), (50, 50)), [image("icon_car", preserve=True)]),
            node("Text", rect((30, 0), (320, 50)), [text("The fire truck is yours", 26, True, color=INK, best_fit=True)])]),
    ])


def share_app_window():
    body = [
        hero_icon("icon_heart", (0, 130), 100, "Badge"),
        body_text("Invite your friends to Parkhaven and earn coins.", (0, 20), (700, 60), 30, INK),
        reward_line(-60, "0"),
        button("ShareButton", "SHARE", "blue", (0, -170), (320, 90), "OnClickShareButton", "icon_arrow_right"),
    ]
    return window("ShareAppWindow", "ShareAppWindowCtrl", "SHARE", (820, 540), body, {"RewardCountText": "Reward/Count"})


def follow(name, caption, icon, colour, x, action):
    return node(name, rect((x, -20), (220, 260)), [sliced("panel_inner", PAPER)], [
        node("Art", rect((0, 50), (130, 130)), [image("circle_" + colour)], [node("Icon", rect((0, 0), (90, 90)), [image(icon, preserve=True)])]),
        node("Caption", rect((0, -40), (200, 40)), [text(caption, 26, True, color=INK)]),
        button("Button", "+100", "green", (0, -95), (180, 70), action, "icon_coin", caption_size=26),
    ])


def social_media_window():
    body = [
        body_text("Follow Parkhaven: 100 coins for each page.", (0, 190), (760, 50), 30, INK),
        follow("Facebook", "Friends", "icon_follow_friends", "blue", -250, "OnClickFacebookButton"),
        follow("Youtube", "Videos", "icon_follow_video", "red", 0, "OnClickYoutubeButton"),
        follow("Instagram", "Photos", "icon_follow_photo", "purple", 250, "OnClickInstagramButton"),
    ]
    w = window("SocialMediaWindow", "SocialMediaWindowCtrl", "FOLLOW US", (900, 560), body, {
        "FacebookButton": "Facebook", "YoutubeButton": "Youtube", "InstagramButton": "Instagram"})
    return w


def feedback_window():
    body = [
        body_text("Tell us what you think of Parkhaven.", (0, 170), (700, 50), 30, INK),
        node("Input", rect((0, 20), (700, 200)), [sliced("input_field", raycast=True),
                                                  {"type": "InputField", "textComponent": "Body/Input/Text",
                                                   "placeholder": "Body/Input/Placeholder", "characterLimit": 500}], [
            node("Placeholder", rect((0, 0), (660, 180)), [text("Type your message...", 28, False, "UpperLeft", INK_SOFT)]),
            node("Text", rect((0, 0), (660, 180)), [text("", 28, False, "UpperLeft", INK)])]),
        button("BackButton", "BACK", "orange", (-170, -170), (280, 84), "OnClickBackButton", "icon_back"),
        button("PostButton", "SEND", "green", (170, -170), (280, 84), "OnClickPostButton", "icon_check"),
    ]
    return window("FeedbackWindow", "FeedbackWindowCtrl", "FEEDBACK", (860, 560), body, {"InputField": "Input"})


def templates():
    docs = dict(cards())
    docs.update({
        "ShopWindow": shop_window(),
        "DealWindow": deal_window(),
        "DealPopupWindow": deal_popup_window(),
        "RemoveAdsWindow": remove_ads_window(),
        "OutOfEnergyWindow": out_of_energy_window(),
        "FuelRewardAdWindow": fuel_reward_window(),
        "AdWindow": ad_window(),
        "WatchAndEarnWindow": watch_and_earn_window(),
        "RateAppWindow": rate_app_window(),
        "StarClickWindow": star_click_window(),
        "ShareAppWindow": share_app_window(),
        "SocialMediaWindow": social_media_window(),
        "FeedbackWindow": feedback_window(),
    })
    return {"UI/" + path: doc for path, doc in docs.items()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
