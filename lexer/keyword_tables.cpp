/*
 * Holds the word lists and turns each into a hash table when the program starts. The lexer folds
 * the explicit words and then the tables of KEYWORD_LOOKUP_ORDER into one vocabulary, so a word
 * listed in several places gets the kind of the earliest. The same tables bound the length of
 * joined words and tell which identifiers may begin a longer word. TYPO_CHECK_KEYWORDS stands
 * apart and serves only the one-slip comparison.
 */
#include "lexer/keyword_tables.h"

namespace lexer_tables {
namespace {

// One line of a word list; the lists are plain arrays, so their order survives until buildTable
// has settled the repeats.
struct WordKind {
    // Matched byte for byte, so the code points must be those that programs contain: "ொ" written
    // as one code point or as two makes two different words.
    std::string_view word;
    // IDENTIFIER is also what kindOfWord answers for an unlisted word. Listing a word with it
    // still matters: it hides a later entry, as the explicit "உரைசீரமைப்பு" hides STYLE in the web
    // list, and the word still counts when mayBeginVocabularyWord looks for longer words.
    TokenType kind;
};

// Words tested before any table, each with its own kind.
const WordKind EXPLICIT_WORD_PAIRS[] = {
    {"நிலை", TokenType::KEYWORD},
    {"சுற்று", TokenType::KEYWORD},
    {"தேர்வு", TokenType::KEYWORD},
    {"அச்சிடு", TokenType::KEYWORD},
    {"காத்திரு", TokenType::KEYWORD},
    {"இப்போதுநேரம்", TokenType::KEYWORD},
    {"மற்றவை", TokenType::KEYWORD},
    {"ஒவ்வொன்றாக", TokenType::KEYWORD},
    {"இல்", TokenType::KEYWORD},
    {"வரம்பு", TokenType::KEYWORD},
    {"நிறுத்து", TokenType::KEYWORD},
    {"தொடர்", TokenType::KEYWORD},
    {"வகை", TokenType::KEYWORD},
    {"விடு", TokenType::KEYWORD},
    {"பொது", TokenType::KEYWORD},
    {"முயற்சி", TokenType::KEYWORD},
    {"பிடி", TokenType::KEYWORD},
    {"வடிவமைப்பு", TokenType::KEYWORD},
    {"கட்டமைப்பு", TokenType::KEYWORD},
    {"செயல்", TokenType::KEYWORD},
    {"மாற்று", TokenType::KEYWORD},
    {"திரும்பு", TokenType::KEYWORD},
    {"வினை", TokenType::KEYWORD},
    {"நூஇறக்கி", TokenType::KEYWORD},
    {"மூலம்", TokenType::KEYWORD},
    {"பிரி", TokenType::KEYWORD},
    {"தேடு", TokenType::KEYWORD},
    {"பகுதி", TokenType::KEYWORD},
    {"சரம்", TokenType::KEYWORD},
    {"தசமம்", TokenType::KEYWORD},
    {"முழுமை", TokenType::KEYWORD},
    {"முழுமையாக்கு", TokenType::KEYWORD},
    {"மேல்முழுமை", TokenType::KEYWORD},
    {"கீழ்முழுமை", TokenType::KEYWORD},
    {"குறைந்தபட்சம்", TokenType::KEYWORD},
    {"குறைந்தது", TokenType::KEYWORD},
    {"அதிகபட்சம்", TokenType::KEYWORD},
    {"கூடியது", TokenType::KEYWORD},
    {"சீரற்ற_எண்", TokenType::KEYWORD},
    {"வாய்ப்பு_எண்", TokenType::KEYWORD},
    {"அதிர்ஷ்ட_எண்", TokenType::KEYWORD},
    {"உள்ளீடு", TokenType::KEYWORD},
    {"கேள்", TokenType::KEYWORD},
    {"வெளியேறு", TokenType::KEYWORD},
    {"சூழ்நிலை", TokenType::KEYWORD},
    {"சுற்றுச்சூழல்", TokenType::KEYWORD},
    {"கட்டளை", TokenType::KEYWORD},
    {"இயக்கு", TokenType::KEYWORD},
    {"தூங்கு", TokenType::KEYWORD},
    {"தூங்கு_மில்லி", TokenType::KEYWORD},
    {"கோப்பு_எழுது", TokenType::KEYWORD},
    {"கோப்பு_படி", TokenType::KEYWORD},
    {"கோப்பு_சேர்", TokenType::KEYWORD},
    {"கோப்பு_அழி", TokenType::KEYWORD},
    {"கோப்பு_உள்ளதா", TokenType::KEYWORD},
    {"கோப்பு_அளவு", TokenType::KEYWORD},
    {"கோப்பு_பெயர்மாற்று", TokenType::KEYWORD},
    {"கோப்பு_நகல்", TokenType::KEYWORD},
    {"கோப்பகம்_உருவாக்கு", TokenType::KEYWORD},
    {"கோப்பகம்_நீக்கு", TokenType::KEYWORD},
    {"தற்போதைய_பாதை", TokenType::KEYWORD},
    {"தலைகீழ்", TokenType::KEYWORD},
    {"வரிசைப்படுத்து", TokenType::KEYWORD},
    {"இணை", TokenType::KEYWORD},
    {"கடைசி_நீக்கு", TokenType::KEYWORD},
    {"ரகசிய", TokenType::PRIVATE},
    {"ரகசியம்", TokenType::PRIVATE},
    {"புதுப்பி", TokenType::SET_STATE},
    {"சுட்டி_மேல்", TokenType::TRIGGER},
    {"எதிர்இருமை", TokenType::BITWISE_NOT},
    {"மெய்", TokenType::BOOLEAN},
    {"பொய்", TokenType::BOOLEAN},
    {"உரைசீரமைப்பு", TokenType::IDENTIFIER},
    {"அடையாளம்", TokenType::IDENTIFIER},
    {"மிகை", TokenType::UNARY_PLUS},
    {"குறை", TokenType::UNARY_MINUS},
};

// Arithmetic, comparison, logical and bitwise words share the kind OPERATOR, so only the word's
// text tells them apart. Words are matched whole, which is why "பெரிதுசமம்" needs its own entry
// beside "பெரிது" and "சமம்". "இணை" is an explicit word too, and there it is KEYWORD, which wins.
const WordKind OPERATOR_KEYWORDS_PAIRS[] = {
    {"கூட்டு", TokenType::OPERATOR},
    {"கழி", TokenType::OPERATOR},
    {"பெருக்கு", TokenType::OPERATOR},
    {"வகு", TokenType::OPERATOR},
    {"மீதி", TokenType::OPERATOR},
    {"சமம்", TokenType::OPERATOR},
    {"சமமில்லை", TokenType::OPERATOR},
    {"பெரிது", TokenType::OPERATOR},
    {"சிறிது", TokenType::OPERATOR},
    {"பெரிதுசமம்", TokenType::OPERATOR},
    {"சிறிதுசமம்", TokenType::OPERATOR},
    {"மற்றும்", TokenType::OPERATOR},
    {"அல்லது", TokenType::OPERATOR},
    {"இணை", TokenType::OPERATOR},
    {"பெருக்குஇருமை", TokenType::OPERATOR},
    {"கூட்டுஇருமை", TokenType::OPERATOR},
    {"வேறுஇருமை", TokenType::OPERATOR},
    {"இடதுஇருமை", TokenType::OPERATOR},
    {"வலதுஇருமை", TokenType::OPERATOR},
    {"ஒன்றுசேர்", TokenType::COMPOUND_ASSIGN},
    {"ஒன்றுகழி", TokenType::COMPOUND_ASSIGN},
};

// COMPOUND_ASSIGN does not say which operation is meant; the text does. The kind also does not
// prove that the word came from this list, since two operator words carry it as well.
const WordKind ASSIGN_KEYWORDS_PAIRS[] = {
    {"கூட்டிசேர்", TokenType::COMPOUND_ASSIGN},
    {"கழிசேர்", TokenType::COMPOUND_ASSIGN},
    {"பெருக்குசேர்", TokenType::COMPOUND_ASSIGN},
    {"வகுசேர்", TokenType::COMPOUND_ASSIGN},
    {"மீதிசேர்", TokenType::COMPOUND_ASSIGN},
    {"பெஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"கூட்டுஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"வேஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"இடதுஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"வலதுஇசேர்", TokenType::COMPOUND_ASSIGN},
};

// Both words are in the operator list too. That table is asked fourth and this one sixth, so
// kindOfWord("ஒன்றுசேர்") answers COMPOUND_ASSIGN.
const WordKind INC_DEC_KEYWORDS_PAIRS[] = {
    {"ஒன்றுசேர்", TokenType::INCREMENT},
    {"ஒன்றுகழி", TokenType::DECREMENT},
};

// All three are plain KEYWORD, so the branch form is known by text alone. "இல்லைஎனில்" is a single
// word here, not "இல்லை" followed by "எனில்".
const WordKind IF_KEYWORDS_PAIRS[] = {
    {"எனில்", TokenType::KEYWORD},
    {"இல்லைஎனில்", TokenType::KEYWORD},
    {"இல்லை", TokenType::KEYWORD},
};

// Several words may share a kind: "தேடுபொறி" and "தேடல்_பட்டை" are both SEARCH_BAR, while "தடிமன்"
// and "அடிக்குறிப்பு" are both STYLE and differ only by text. Explicit words come first, so
// "மூலம்" is KEYWORD although SOURCE stands here. The words with a '.' make "நிகழ்நேர" a possible
// beginning of a longer word, but when a '.' follows it, checkSplitKeyword finds an empty next
// word and reports nothing.
const WordKind WEB_KEYWORDS_PAIRS[] = {
    {"வலைதளம்", TokenType::WEB_APP},
    {"தரவுத்தளமேலாண்மை", TokenType::DATABASE_MANAGER},
    {"பயர்பேசு_அமைப்பு", TokenType::FIREBASE_CONFIG},
    {"தலைமை", TokenType::HEADER},
    {"குமரி", TokenType::UI_BODY},
    {"வரையறை", TokenType::DEFINITION},
    {"அடையாளம்", TokenType::IDENTIFIER},
    {"நெடுவரிசை", TokenType::COLUMN},
    {"கிடைவரிசை", TokenType::ROW},
    {"அடுக்கி", TokenType::STACK},
    {"இவெ", TokenType::SIZED_BOX},
    {"பட்டியல்_காட்சி", TokenType::LIST_VIEW},
    {"கட்டம்_காட்சி", TokenType::GRID_VIEW},
    {"பெட்டி", TokenType::CONTAINER},
    {"உள்_இவெ", TokenType::PADDING},
    {"குறுக்கு_எண்ணிக்கை", TokenType::CROSS_AXIS_COUNT},
    {"உயரம்", TokenType::HEIGHT},
    {"அகலம்", TokenType::WIDTH},
    {"உரை", TokenType::TEXT},
    {"பொத்தான்", TokenType::BUTTON},
    {"தேர்வுபெட்டி", TokenType::CHECKBOX},
    {"பாணி", TokenType::STYLE},
    {"பொ_பாணி", TokenType::BUTTON_STYLE},
    {"அளவி", TokenType::SLIDER},
    {"பொபின்னணி", TokenType::BUTTON_BACKGROUND},
    {"எழுத்து_நிறம்", TokenType::TEXT_COLOR},
    {"வளைவு", TokenType::RADIUS},
    {"நிழல்", TokenType::SHADOW},
    {"அழுத்தினால்", TokenType::ON_PRESS},
    {"பெட்டி_பாணி", TokenType::BOX_STYLE},
    {"வட்டத்தேர்வு", TokenType::RADIO},
    {"மாற்றி", TokenType::SWITCH},
    {"படம்", TokenType::IMAGE},
    {"மூலம்", TokenType::SOURCE},
    {"பெட்டிபின்னணி", TokenType::BOX_BACKGROUND},
    {"பின்னணி", TokenType::BACKGROUND},
    {"கீழ்வரி", TokenType::BOTTOM_LINE},
    {"விகிதம்", TokenType::ASPECT_RATIO},
    {"விரிவாக்கம்", TokenType::EXPANDED},
    {"நெகிழ்வு", TokenType::FLEXIBLE},
    {"வெற்றிடம்", TokenType::SPACER},
    {"பங்கு", TokenType::FLEX},
    {"விரிவாக்கம்", TokenType::EXPANDED},
    {"பங்கு", TokenType::FLEX},
    {"உருளும்பட்டை", TokenType::IDENTIFIER},
    {"கிஉருளும்பட்டை", TokenType::IDENTIFIER},
    {"வட்டபடம்", TokenType::CIRCLE_AVATAR},
    {"கரை_நிறம்", TokenType::BORDER_COLOR},
    {"கரை_அளவு", TokenType::BORDER_WIDTH},
    {"எச்சரிக்கை", TokenType::ALERT},
    {"அடிப்பகுதி", TokenType::BOTTOM_NAV},
    {"அடி_உருப்படி", TokenType::BOTTOM_NAV_ITEM},
    {"அடிப்பகுதிதேர்வு", TokenType::BOTTOM_NAV_SELECTED},
    {"தேர்வு_நிறம்", TokenType::SELECTED_COLOR},
    {"தேர்வற்ற_நிறம்", TokenType::UNSELECTED_COLOR},
    {"தத்தல்", TokenType::TAB_BAR},
    {"தத்தல்_உருப்படி", TokenType::TAB_ITEM},
    {"தத்தல்_தேர்வு", TokenType::TAB_SELECTED},
    {"பக்கம்", TokenType::PAGE},
    {"செல்க", TokenType::NAVIGATE},
    {"தலைப்பு", TokenType::TITLE},
    {"உரைபெட்டி", TokenType::TEXT_FIELD},
    {"தேடுபொறி", TokenType::SEARCH_BAR},
    {"தேடுபொறி_பாணி", TokenType::SEARCH_STYLE},
    {"குறிப்பு", TokenType::HINT},
    {"நிறம்", TokenType::BACKGROUND},
    {"உரைபாணி", TokenType::STYLE},
    {"தடிமன்", TokenType::STYLE},
    {"எழுத்துரு", TokenType::SOURCE},
    {"உரைசீரமைப்பு", TokenType::STYLE},
    {"அடிக்குறிப்பு", TokenType::STYLE},
    {"அளவு", TokenType::HEIGHT},
    {"உரைபொத்தான்", TokenType::TEXT_BUTTON},
    {"உரைபொ_பாணி", TokenType::TEXT_BUTTON_STYLE},
    {"பின்னணிபடம்", TokenType::BACKGROUND_IMAGE},
    {"பின்னணிகாணொளி", TokenType::BACKGROUND_VIDEO},
    {"அறிவிப்பு_பட்டை", TokenType::SNACK_BAR},
    {"அட்டை", TokenType::CARD},
    {"அட்டை_பாணி", TokenType::CARD_STYLE},
    {"பட்டியல்_உருப்படி", TokenType::LIST_TILE},
    {"கடவுமறை", TokenType::IDENTIFIER},
    {"எலிவேஷன்", TokenType::ELEVATION},
    {"தேடல்_பட்டை", TokenType::SEARCH_BAR},
    {"தேடல்_குறிப்பு", TokenType::SEARCH_HINT},
    {"தேடல்_படம்", TokenType::SEARCH_ICON},
    {"தேடல்_சின்னம்", TokenType::SEARCH_ICON},
    {"அழி_படம்", TokenType::CLEAR_ICON},
    {"அழிக்கும்_சின்னம்", TokenType::CLEAR_ICON},
    {"தேடல்_பாணி", TokenType::SEARCH_STYLE},
    {"வில்லை", TokenType::BADGE},
    {"வில்லை_பாணி", TokenType::BADGE_STYLE},
    {"பேட்ஜ்", TokenType::BADGE},
    {"எச்சரிக்கை_பாணி", TokenType::ALERT_STYLE},
    {"களப்பின்னணி", TokenType::FIELD_BACKGROUND},
    {"எழுத்தளவு", TokenType::FONT_SIZE},
    {"நிகழ்நேர.தரவுசேர்", TokenType::RTDB_INSERT},
    {"நிகழ்நேர.தரவுமாற்று", TokenType::RTDB_UPDATE},
    {"நிகழ்நேர.தரவுபடி", TokenType::RTDB_READ},
    {"நிகழ்நேர.தரவுஅழி", TokenType::RTDB_DELETE},
    {"நிகழ்நேர.தரவுஅழி", TokenType::RTDB_DELETE},
};

// "நிறம்", "அகலம்", "உயரம்" and "வளைவு" are web words too, and the web table is asked first:
// kindOfWord("அகலம்") is WIDTH, not ANIM_WIDTH. "வகை" is KEYWORD because it is an explicit word.
// Moving this table ahead of the web table would change the kind of those four everywhere.
const WordKind ANIMATION_KEYWORDS_PAIRS[] = {
    {"அசைவூட்டம்", TokenType::ANIMATION},
    {"காலம்", TokenType::DURATION},
    {"வகை", TokenType::CURVE},
    {"இலக்கு", TokenType::TARGET},
    {"நிலைமை", TokenType::TRIGGER},
    {"சுட்டி_மேல்", TokenType::TRIGGER},
    {"தெளிவு", TokenType::CLEAR},
    {"மறைவு", TokenType::VANISH},
    {"விரிவு", TokenType::GROW},
    {"சுருக்கம்", TokenType::SHRINK},
    {"இடது_நழுவு", TokenType::SLIDE_LEFT},
    {"வலது_நழுவு", TokenType::SLIDE_RIGHT},
    {"மேல்_நழுவு", TokenType::SLIDE_UP},
    {"கீழ்_நழுவு", TokenType::SLIDE_DOWN},
    {"வலஞ்சுழி", TokenType::TURN_RIGHT},
    {"இடஞ்சுழி", TokenType::TURN_LEFT},
    {"கி_நகர்வு", TokenType::MOVE_X},
    {"நெ_நகர்வு", TokenType::MOVE_Y},
    {"நிறம்", TokenType::ANIM_COLOR},
    {"அகலம்", TokenType::ANIM_WIDTH},
    {"உயரம்", TokenType::ANIM_HEIGHT},
    {"வளைவு", TokenType::ANIM_RADIUS},
    {"துள்ளல்", TokenType::BOUNCE},
    {"மீட்சி", TokenType::REBOUND},
    {"மங்குநழுவு", TokenType::FADE_SLIDE},
    {"பறக்கும்", TokenType::FLY},
    {"மெல்ல_மாறு", TokenType::SLOW_CHANGE},
    {"தள்ளி_மாறு", TokenType::PUSH_CHANGE},
    {"விரிந்து_மாறு", TokenType::SPREAD_CHANGE},
};

// Taking the array by reference lets the compiler deduce N, so a list can grow without a count to
// update. emplace leaves an existing key alone: "பங்கு" stands twice in the web list and gives one
// entry. The keys are views into string literals, which live for the whole run, so the table owns
// no text.
template <std::size_t N>
KeywordTable buildTable(const WordKind (&pairs)[N]) {
    KeywordTable table;
    for (const WordKind& pair : pairs) table.emplace(pair.word, pair.kind);  // first pair wins
    return table;
}

}  // namespace

// These tables are filled during start-up, before main. The lexer's vocabulary is a copy made
// once, on its first lookup, so no static initializer in another source file may look up a word:
// it could copy tables that are still empty and keep that copy for the whole run.
const KeywordTable EXPLICIT_WORDS = buildTable(EXPLICIT_WORD_PAIRS);
const KeywordTable OPERATOR_KEYWORDS = buildTable(OPERATOR_KEYWORDS_PAIRS);
const KeywordTable ASSIGN_KEYWORDS = buildTable(ASSIGN_KEYWORDS_PAIRS);
const KeywordTable INC_DEC_KEYWORDS = buildTable(INC_DEC_KEYWORDS_PAIRS);
const KeywordTable IF_KEYWORDS = buildTable(IF_KEYWORDS_PAIRS);
const KeywordTable WEB_KEYWORDS = buildTable(WEB_KEYWORDS_PAIRS);
const KeywordTable ANIMATION_KEYWORDS = buildTable(ANIMATION_KEYWORDS_PAIRS);

// EXPLICIT_WORDS is left out because each user of this list handles it separately. A new table has
// no effect on lookup until it is added here, and the size must change in the header as well.
// Every slot must be filled, since the loops dereference each pointer without a test.
const KeywordTable* const KEYWORD_LOOKUP_ORDER[6] = {
    &IF_KEYWORDS, &WEB_KEYWORDS, &ANIMATION_KEYWORDS, &OPERATOR_KEYWORDS, &ASSIGN_KEYWORDS, &INC_DEC_KEYWORDS,
};

// Characters here are code points, so vowel signs and the pulli count: "நிலை" is 4. The longest
// entry has 10, so names of 4 to 11 characters are compared. "அச்சிட", with 6, lacks only the last
// sign of "அச்சிடு" and is reported. A longer entry widens that range for all names, and entries
// must stay below kMaxCompared, 16, because a name one character longer has to fit the same array.
const std::string_view TYPO_CHECK_KEYWORDS[19] = {
    "அச்சிடு",  // 7 characters
    "சுற்று",  // 6 characters
    "எனில்",  // 5 characters
    "இல்லைஎனில்",  // 10 characters
    "இல்லை",  // 5 characters
    "செயல்",  // 5 characters
    "திரும்பு",  // 8 characters
    "ஒவ்வொன்றாக",  // 10 characters
    "தேர்வு",  // 6 characters
    "நிலை",  // 4 characters
    "மற்றவை",  // 6 characters
    "கட்டமைப்பு",  // 10 characters
    "வடிவமைப்பு",  // 10 characters
    "முயற்சி",  // 7 characters
    "பிடி",  // 4 characters
    "வலைதளம்",  // 7 characters
    "தலைமை",  // 5 characters
    "குமரி",  // 5 characters
    "வரையறை",  // 6 characters
};

}  // namespace lexer_tables
