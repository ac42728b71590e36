"""Word list for the word-game levels: common English words of three to
seven letters, lower case, without the letter x (a lowercase x on a level
line is a barbed-wire mark of the battle lane layout)."""

WORDS = """
ace act add age ago aid aim air ale all and ant any ape apt arc are arm art ash ask ate awe
bad bag ban bar bat bay bed bee beg bet bid big bin bit boa bog bow box bud bug bun bus but buy
cab can cap car cat cod cog cot cow cry cub cue cup cut dab dad dam day den dew did die dig dim
din dip doe dog dot dry due dug dye ear eat ebb egg ego elf elm end era eve ewe eye fan far fat
fed fee few fig fin fir fit fly foe fog for fox fry fun fur gap gas gel gem get gin god got gum
gun gut guy gym had ham has hat hay hen her hid him hip his hit hog hop hot how hue hug hum hut
ice icy ill ink inn ion its ivy jam jar jaw jet job jog joy jug key kid kin kit lab lad lag lap
law lay led leg let lid lie lip lit log lot low mad man map mat may men met mid mix mob mop mud
mug nap net new nil nod nor not now nun nut oak oar oat odd ode off oil old one opt orb ore our
out owe owl own pad pal pan par pat paw pay pea peg pen pet pie pig pin pit ply pod pop pot pro
pub pun pup put rag ram ran rap rat raw ray red rib rid rig rim rip rob rod roe rot row rub rug
rum run rut rye sad sag sap sat saw say sea see set sew she shy sin sip sir sit ski sky sly sob
sod son sow soy spa spy sub sum sun tab tag tan tap tar tea ten the tie tin tip toe ton too top
tow toy try tub tug two urn use van vat vet via vow wag war was wax way web wed wet who why wig
win wit woe won woo wow yak yam yap yes yet you zap zip zoo
able ache acid acre aged aide also alto arch area army aunt auto away axle baby back bake bald
ball band bank bare bark barn base bath bead beak beam bean bear beat been beer bell belt bend
bent best bike bill bind bird bite blow blue boat body bold bolt bone book boot bore born boss
both bowl bred brew brim burn bush busy cafe cage cake calm came camp cane cape card care cart
case cash cast cave cell chin chip cite city clam clan clap claw clay clip club clue coal coat
code coil coin cold cone cook cool cope copy cord core corn cost coup crab crew crop crow cube
curb cure curl cute dale dame damp dare dark darn dart dash date dawn dead deal dear debt deck
deed deep deer demo dent desk dial dice diet dine dire dirt dish dive dock does dole dome done
door dose dove down doze drag draw drip drop drum duck dune dusk dust duty each earl earn ease
east easy edge edit else emit epic even ever evil face fact fade fail fair fake fall fame farm
fast fate fear feat feed feel feet fell felt fern file fill film find fine fire firm fish fist
flag flat flaw fled flip flow foam fold folk fond font food fool foot ford fore fork form fort
foul four fowl free frog from fuel full fume fund fuse gain gait gale game gate gave gear gift
girl give glad glee glow glue goal goat gold golf gone good gown grab gram gray grew grid grin
grip grow gulf gust hail hair half hall halt hand hang hare harm harp hate haul have head heal
heap hear heat heel held hell helm help herb herd here hero hide high hike hill hint hire hold
hole holy home hood hook hope horn hose host hour huge hunt hurt idea idle inch into iron isle
item jail join joke jump june just keen keep kept kind king kiss kite knee knew knit knob knot
know lace lack lady laid lake lamb lamp land lane last late lawn lead leaf leak lean leap left
lend lens less lest liar lice lick life lift like limb lime limp line link lion list live load
loaf loan lock loft lone long look loop lord lore lose loss lost loud love luck lump lung lure
made mail main make male mall malt mane many mare mark mars mash mask mass mast mate meal mean
meat meet melt memo menu mere mesh mild mile milk mill mind mine mint miss mist moan moat mode
mold mole monk mood moon more most moth move much mule must nail name navy near neat neck need
nest news next nice nine node none noon norm nose note noun oath obey odor okay once only onto
open oral oven over pace pack page paid pail pain pair pale palm pane park part pass past path
peak pear peel peer pest pick pier pile pill pine pink pint pipe plan play plea plot plow plug
plum poem poet pole poll pond pony pool poor pore pork port pose post pour pray prey prop pull
pump pure push race rack raft rage raid rail rain rake ramp rang rank rare rash rate read real
rear rely rent rest rice rich ride ring riot ripe rise risk road roam roar robe rock rode role
roll roof room root rope rose rosy ruby rude ruin rule rush rust sack safe saga sage said sail
sake sale salt same sand sane sang sank save scar seal seam seat seed seek seem seen self sell
send sent shed ship shoe shop shot show shut sick side sigh sign silk sing sink site size skin
slab slam slap sled slid slim slip slot slow snap snow soak soap soar sock soda sofa soft soil
sold sole solo some song soon sore sort soul soup sour spin spot star stay stem step stew stir
stop such suit sung sunk sure swan swap swim tact tail take tale talk tall tame tank tape task
team tear tell tend tent term test text than that them then they thin this tide tidy tile till
time tint tiny tire toad told toll tone tool tore torn tour town trap tray tree trim trip true
tube tuck tune turn twin type unit upon urge used user vain vase vast veil vein verb very vest
view vine void vote wade wage wait wake walk wall wand want ward warm warn wash wave weak wear
weed week well went were west what when whip wide wife wild will wind wine wing wink wire wise
wish with woke wolf wood wool word wore work worm worn wrap yard yarn year yell your zero zone
actor adore after agent alert alien alone alter angel anger angle ankle apple apron arena arise
aside baker beard beast begin being below bench birth blade blame bland blast bleak blend bless
blind blood bloom blown board boast brain brand brave bread break breed brick bride brief brine
bring broad brown brush build built burst cabin camel canal candy cargo carol carve catch cause
chain chair charm chart chase cheap cheat chest chief child chime china choir chord civil claim
class clean clear clerk climb clock close cloud coach coast coral couch count court cover crane
crash crate cream crest crime crisp crowd crown crude cruel crust curve cycle daily dance dealt
death decor delay depth diner dirty ditch diver dozen draft drain drama drank dread dream dress
dried drift drill drink drive drone drove dwell eager early earth eaten elbow elder empty enemy
enjoy enter entry equal error event faith false feast fence fever field fiery final flame flash
fleet flesh float flock flood floor flour fluid flute focus force forge forth found frame fresh
front frost fruit giant given glare glass globe glory glove goose grace grade grain grand grant
grape grasp grass grave great greed green greet grill grind groan groom group grove grown guard
guess guest guide habit hardy harsh haste hatch haunt heart heavy hedge hello hinge honey honor
horse hotel hound house human humid humor hurry ideal image inner input irony ivory jelly jewel
judge juice knife knock known label labor large laser later laugh layer learn lease least leave
ledge lemon level light limit linen liner lions liver local lodge loose lover lower loyal lucid
lunar lunch magic major maker manor maple march match mayor medal melon mercy merit metal meter
might minor minus model moist money month moral motor mound mount mourn mouse mouth movie muddy
music naked nerve never niece night noble noise north novel nurse ocean offer often olive onion
opera orbit order organ other otter ought outer owner paint panel panic paper party paste patch
pause peace peach pearl pedal penny perch piano piece pilot pinch pitch place plain plane plant
plate plead point polar porch pound power press price pride prime print prior prize probe prone
proof proud prove punch pupil queen quest quick quiet quilt quite quote radar radio raise rally
ranch range rapid raven reach react ready realm rebel refer reign relax reply rider ridge rifle
right rigid rinse risen rival river roast robin robot rocky rough round route royal rumor rural
saint salad salon sauce scale scare scarf scene scent scone score scout screw sense serve seven
shade shake shall shame shape share shark sharp shave sheep sheet shelf shell shift shine shirt
shock shore short shout shown sight since skate skill slate sleep slice slide slope small smart
smell smile smoke snack snake solar solid solve sound south space spade spare spark speak spear
speed spend spent spice spike spine spite split spoke spoon sport spray squad stack staff stage
stain stair stake stale stall stamp stand stare start state steak steal steam steel steep steer
stern stick still sting stock stone stood stool store storm story stove straw strip stuck study
style sugar suite sunny super surge swamp swear sweat sweep sweet swift swing sword table taste
teach tease thank theme thick thief thing think third thorn those three threw throw thumb tiger
tight timer title toast today token tooth topic torch total touch tough tower trace track trade
trail train trait tread treat trend trial tribe trick tried troop trout truck truly trunk trust
truth tulip tumor twist uncle under union unite unity until upper upset urban usage usual valid
value valve vapor vault venue verse video vigor vinyl viola viper virus visit vital vivid vocal
voice voter wagon waist waste watch water weary weave wedge weigh weird whale wheat wheel where
while white whole woman world worry worse worst worth would wound woven wrist write wrong wrote
yacht yeast yield young youth
action anchor animal answer arrive artist asleep attend autumn banner barrel basket battle beauty
become before behind better bitter bottle bounce branch breath bridge bright broken bronze bucket
budget butter button camera candle canyon carpet castle cattle center chance change charge cheese
choice circle client closet coffee colony column corner cotton county cousin create credit crisis
custom damage danger dealer debate decade decent defeat demand depart desert design detail dinner
direct divide doctor dollar domain double dragon drawer driver during earned easily effect effort
eleven engine enough escape estate expand father figure finger finish flower forest forget formal
fossil frozen future galaxy garage garden gather gentle global golden ground growth guitar hammer
handle harbor hardly health heaven height helmet honest hunter island jacket jungle junior kettle
kitten ladder launch leader legend lesson letter lights liquid listen little lizard lumber manner
marble margin market master matter meadow medium member memory mentor method middle mirror modern
moment mother motion museum napkin nation nature nearly needle nephew normal notice number object
office orange origin outlet oyster palace parade parent parrot pastor patrol pencil people pepper
period permit person pickle pilgrim planet plenty pocket poetry police potato powder prince prison
profit public puzzle rabbit racket random rather reader reason record region remain remote repair
report rescue result return reward ribbon rocket salmon sample saddle school screen season second
secret senior sermon silver simple singer sister smooth soccer spider spirit spread spring square
stable statue stream street strike string strong studio summer sunset supper supply survey symbol
tablet talent target temple tender theory thread throne ticket timber toilet tomato tongue travel
treaty tunnel turtle united unlock update useful valley velvet vendor violin vision volume voyage
wallet walnut walrus wander warmth weapon weekly winter wisdom wonder wooden worker writer yellow
orchard painter parking garden plaster monster captain station dolphin stadium freight hamster
central teacher kingdom village vehicle trailer driving journey lantern morning printer raisins
""".split()

# Words with an x are skipped rather than edited out of the list above.
WORDS = sorted({w for w in WORDS if "x" not in w and w.isalpha() and w.islower()})
WORD_SET = set(WORDS)
