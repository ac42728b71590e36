#!/usr/bin/env python3
"""Describes the village hub window (assets/UI/VillageWindow.json).
tools/ui_templates/generate.py writes it with every other window template.
Deterministic; the output is committed. Run from anywhere:
    python3 tools/ui_templates/generate.py
"""
import os

def rect(x,y,w,h,ax=0.5,ay=0.5,px=0.5,py=0.5):
    return {"anchorMin":[ax,ay],"anchorMax":[ax,ay],"pivot":[px,py],"anchoredPosition":[x,y],"sizeDelta":[w,h]}
def stretch():
    return {"anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"anchoredPosition":[0,0],"sizeDelta":[0,0]}
WHITE=[1,1,1,1]
SHADOW={"type":"Shadow","effectColor":[0,0,0,0.45],"effectDistance":[0,-2]}
def text(name,x,y,w,h,t,size=28,color=WHITE,align="MiddleCenter",bold=True,ax=0.5,ay=0.5,shadow=True):
    c=[{"type":"Text","text":t,"fontSize":size,"alignment":align,"color":color,"raycastTarget":False,"resizeTextForBestFit":True,"resizeTextMinSize":12,"resizeTextMaxSize":size}]
    if bold: c[0]["fontStyle"]="Bold"
    if shadow: c.append(SHADOW)
    return {"name":name,"rect":rect(x,y,w,h,ax,ay),"components":c}
def image(name,x,y,w,h,sprite,color=WHITE,ax=0.5,ay=0.5,sliced=False,raycast=False,children=None,px=0.5,py=0.5):
    c={"type":"Image","sprite":sprite,"color":color,"raycastTarget":raycast}
    if sliced: c["imageType"]="Sliced"
    n={"name":name,"rect":rect(x,y,w,h,ax,ay,px,py),"components":[c]}
    if children: n["children"]=children
    return n
def icon(name,sprite,x=0,y=2,s=54):
    n=image(name,x,y,s,s,sprite); n["components"][0]["preserveAspect"]=True; return n
def round_button(name,colour,sprite,label,action,x,y,ax,ay,size=92):
    n={"template":"UI/Parts/RoundButton_"+colour,"name":name,"rect":rect(x,y,size,size,ax,ay),
       "components":[{"type":"WindowButtonCtrl","action":action}],
       "children":[icon("Icon",sprite,s=int(size*0.6)),
                   text("Label",0,-size*0.5-4,150,30,label,22)]}
    return n
def pill(name,colour,label,action,x,y,w,h,ax=0.5,ay=0.5,sprite=None,size=34,children=None):
    ch=[]
    if sprite:
        ch.append(icon("Icon",sprite,x=-w/2+h*0.55,s=int(h*0.6)))
        ch.append(text("Label",h*0.3,0,w-h,h,label,size))
    else:
        ch.append(text("Label",0,0,w-20,h,label,size))
    if children: ch+=children
    return {"template":"UI/Parts/Button_"+colour,"name":name,"rect":rect(x,y,w,h,ax,ay),
            "components":[{"type":"WindowButtonCtrl","action":action}],"children":ch}

def village_window():
    left=[("ShopButton","orange","icon_cart","Shop","OnClickShopButton"),
          ("DailyRewardsButton","green","icon_gift","Daily","OnClickDailyRewardsButton"),
          ("SpinWheelButton","purple","icon_wheel","Spin","OnClickSpinWheelButton"),
          ("QuestButton","blue","icon_trophy","Quests","OnClickQuestButton"),
          ("PetsButton","yellow","icon_paw","Pets","OnClickPetsButton")]
    right=[("MapButton","blue","icon_star","Map","OnClickMapButton"),
           ("SettingsButton","dark","icon_settings","Settings","OnClickSettingsButton"),
           ("FreeCoinAdsButton","green","icon_coin","Free coins","OnClickFreeCoinAdsButton"),
           ("CratesButton","orange","icon_key","Crates","OnClickLootButton")]
    side_left={"name":"LeftButtons","rect":rect(0,0,10,10,0,0.5),"children":[round_button(n,c,s,l,a,80,190-i*118,0.5,0.5) for i,(n,c,s,l,a) in enumerate(left)]}
    side_right={"name":"RightButtons","rect":rect(0,0,10,10,1,0.5),"children":[round_button(n,c,s,l,a,-80,190-i*118,0.5,0.5) for i,(n,c,s,l,a) in enumerate(right)]}
    # Offers and the classic menu: a row beside the right column, over the skyline.
    # Four buttons fit the right column above PLAY on a 16:9 or wider window,
    # so No ads leads the offers.
    offers=[("NoAdsButton","red","icon_close","No ads","OnClickRemoveAdsButton"),
            ("PremiumButton","purple","icon_gift","Premium","OnClickPremiumButton"),
            ("OpportunityButton","blue","icon_gem","Deal","OnClickOpportunityButton"),
            ("RateUsButton","yellow","icon_star","Rate us","OnClickRateUsButton"),
            ("MoreButton","dark","icon_plus","More","OnClickMoreButton")]
    offer_row={"name":"OfferButtons","rect":rect(0,0,10,10,1,0.5),"children":[round_button(n,c,s,l,a,-690+i*120,190,0.5,0.5,84) for i,(n,c,s,l,a) in enumerate(offers)]}
    # The other play modes, one column left of the right-hand buttons
    # (BATTLE above, MORE below): their entry components sit on the buttons.
    words=pill("WordsButton","purple","WORDS","OnClickWordsButton",0,0,190,76,size=34)
    words["components"]=[{"type":"WindowButtonCtrl","action":"OnClickWordsButton","target":"ModeColumn/WordsButton"},
                         {"type":"WordsEntryCtrl"}]
    # BATTLE (below WORDS) opens a panel of the battle mode's entries; each button runs
    # an entry of the UI service (its `service`), so the village's own code
    # stays as it is and its first-time filter blocks these too.
    battle=pill("BattleButton","red","BATTLE","Toggle",0,-90,190,76,sprite="hud_crossed_swords",size=30)
    battle["components"]=[{"type":"WindowButtonCtrl","action":"Toggle","target":"ModeColumn/BattlePanel"}]
    entries=[("CampaignButton","green","CAMPAIGN","hud_flag_user","OnClickBattleCampaignButton"),
             ("BossesButton","red","BOSSES","hud_boss_skull","OnClickBossesButton"),
             ("CustomBattleButton","orange","CUSTOM","hud_squads","OnClickCustomBattleButton"),
             ("QuickGameButton","blue","QUICK GAME","hud_crossed_swords","OnClickQuickGameButton"),
             ("LocalGameButton","purple","LOCAL GAME","icon_follow_friends","OnClickLocalGameButton"),
             ("TroopsButton","green","TROOPS","hud_tab_troops","OnClickTroopsButton"),
             ("TruckButton","yellow","TRUCK","thumb_supplytruck","OnClickTruckButton")]
    panel_buttons=[]
    for i,(n,c,l,sp,a) in enumerate(entries):
        b=pill(n,c,l,a,0,150-i*62,230,56,sprite=sp,size=24)
        b["components"]=[{"type":"WindowButtonCtrl","service":"UIController","action":a}]
        panel_buttons.append(b)
    battle_panel={"name":"BattlePanel","active":False,"rect":rect(-250,-60,270,470),
      "components":[{"type":"Image","sprite":"panel_dark","color":[0.1,0.12,0.22,0.92],"imageType":"Sliced","raycastTarget":True},
                    {"type":"HubBattlePanelCtrl"}],
      "children":[text("Title",0,208,240,40,"BATTLE",30)]+panel_buttons}
    mode_column={"name":"ModeColumn","rect":rect(-250,90,10,10,1,0.5),"children":[battle,words,battle_panel]}

    # Kingdom card (left of the vehicle stage).
    kingdom_card={"name":"KingdomCard","rect":rect(430,50,600,440,0,0.5),
      "components":[{"type":"Image","sprite":"panel","color":[0.98,0.96,0.9,1],"imageType":"Sliced","raycastTarget":True}],
      "children":[
        image("Ribbon",0,-4,420,70,"ribbon",ax=0.5,ay=1,sliced=True,children=[text("KingdomName",0,6,380,50,"Harbor Town",32)]),
        {"name":"Viewport","rect":rect(0,-4,560,326),"components":[{"type":"Image","sprite":"rounded_rect","color":[0.2,0.45,0.7,1],"imageType":"Sliced","raycastTarget":True},{"type":"RectMask2D"}],
         "children":[{"name":"KingdomComponentPanel","rect":rect(0,0,400,230),
                      "components":[{"type":"Image","sprite":"white","color":[1,1,1,0],"raycastTarget":True},{"type":"PinchableZoomComponent"}]},
                     image("UpgradeParticle",0,0,120,120,"glow",[1,0.9,0.4,0.9],children=[icon("Star","icon_star",0,0,64)])]},
        {"name":"LevelBar","rect":rect(-110,-192,300,40),"components":[{"type":"Image","sprite":"progress_bg","imageType":"Sliced","color":WHITE,"raycastTarget":False}],
         "children":[text("KingdomLevel",0,0,280,36,"Level 0 / 10",24)]},
        pill("UpgradeButton","green","Build","OnClickUpgradeButton",160,-192,200,64,sprite="icon_wrench",size=30)]}

    carousel={"name":"Carousel","rect":rect(310,-205,560,120),
      "children":[
        round_button("LeftButton","blue","icon_arrow_left","","OnClickLeftButton",-240,0,0.5,0.5,84),
        round_button("RightButton","blue","icon_arrow_right","","OnClickRightButton",240,0,0.5,0.5,84),
        image("NamePlate",0,0,360,84,"panel_dark",[0.08,0.1,0.2,0.8],sliced=True,children=[
            text("VehicleName",0,12,320,44,"City Hatch",34),
            text("VehicleCount",0,-24,200,28,"1 / 6",20,[0.8,0.85,1,1])])]}
    bottom={"name":"BottomContainer","rect":stretch(),"children":[
        carousel,
        pill("GarageButton","blue","Garage","OnClickGarageButton",310,50,220,78,0,0,sprite="icon_wrench"),
        pill("DrivingSchoolButton","purple","School","OnClickDrivingSchoolButton",550,50,220,78,0,0,sprite="icon_cap"),
        pill("PlayButton","green","PLAY","OnClickPlayButton",-170,60,300,110,1,0,sprite="icon_play",size=48)]}
    lock={"name":"LockIcon","rect":rect(310,-150,90,90),"components":[{"type":"Image","sprite":"circle_dark","color":[0,0,0,0.6],"raycastTarget":False}],"children":[icon("Icon","icon_lock",0,0,60)]}
    unlock=pill("UnlockButton","yellow","","OnClickUnlockButton",310,-105,250,78,children=[icon("Coin","icon_coin",-80,0,48),text("Price",22,0,170,60,"5,000",34)])
    unlock["children"]=[c for c in unlock["children"] if c["name"]!="Label"]
    lock["rect"]=rect(140,-105,84,84)
    upgrade_panel={"name":"UpgradePanel","rect":rect(0,-270,640,180,0.5,0.5),
      "components":[{"type":"Image","sprite":"panel","color":[0.98,0.96,0.9,1],"imageType":"Sliced","raycastTarget":True}],
      "children":[text("Title",0,52,560,44,"Build the next house",30,[0.35,0.25,0.5,1],shadow=False),
          icon("CoinIcon","icon_coin",-160,-22,52),
          text("UpgradeCost",-60,-22,160,56,"300",36,[0.35,0.25,0.5,1],align="MiddleLeft",shadow=False),
          pill("UpgradePanelButton","green","BUILD","OnClickUpgradePanel",150,-22,220,80,sprite="icon_wrench"),
          {"template":"UI/Parts/RoundButton_red","name":"CloseButton","rect":rect(300,80,64,64),"components":[{"type":"WindowButtonCtrl","action":"OnClickUpgradePanelCloseButton"}],"children":[icon("Icon","icon_close",s=38)]}]}
    root={"name":"VillageWindow","rect":stretch(),
     "components":[{"type":"VillageWindowCtrl",
       "KingdomComponentPrefabs":["Prefabs/Kingdom/"+k for k in ["KingdomHarbor","KingdomValley","KingdomBay","KingdomSnow","KingdomOasis","KingdomRoyal"]],
       "BottomContainer":"BottomContainer","UpgradePanel":"UpgradePanel","UpgradePanelButton":"UpgradePanel/UpgradePanelButton",
       "FreeCoinAdsButton":"RightButtons/FreeCoinAdsButton","KingdomComponentPanel":"KingdomCard/Viewport/KingdomComponentPanel",
       "UpgradeParticle":"KingdomCard/Viewport/UpgradeParticle","UpgradeButton":"KingdomCard/UpgradeButton",
       "PlayButton":"BottomContainer/PlayButton","NoAdsButton":"OfferButtons/NoAdsButton",
       "SpinWheelButton":"LeftButtons/SpinWheelButton","QuestButton":"LeftButtons/QuestButton",
       "LockIcon":"LockIcon","UnlockButton":"UnlockButton",
       "UpgradeCostText":"UpgradePanel/UpgradeCost","UnlockPriceText":"UnlockButton/Price",
       "VehicleNameText":"BottomContainer/Carousel/NamePlate/VehicleName","VehicleCountText":"BottomContainer/Carousel/NamePlate/VehicleCount",
       "KingdomNameText":"KingdomCard/Ribbon/KingdomName","KingdomLevelText":"KingdomCard/LevelBar/KingdomLevel",
       "ZoomComponent":"KingdomCard/Viewport/KingdomComponentPanel"}],
     "children":[image("FloorShade",0,0,1500,260,"white",[0.05,0.08,0.2,0.25],ax=0.5,ay=0,py=0),
                 side_left,side_right,offer_row,mode_column,kingdom_card,bottom,lock,unlock,upgrade_panel]}
    return root


def templates():
    return {"UI/VillageWindow": village_window()}


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui_templates"))
    import generate
    sys.exit(generate.main())
