// The settings menu's framework: the option table and page levels, navigation
// and input, the control prompts of the prompt bar, and keyboard entry.
#pragma once

#include <cstdint>

inline constexpr int kMaxOptions = 50;
inline constexpr int kMaxLevels = 10;
inline constexpr int kMaxPrompts = 20;
// Room for a menu message, the longest being the failed-save report.
inline constexpr int kMessageCapacity = 288;
// Texts typed on the game's keyboard are accepted below this many characters,
inline constexpr int kTypedTextLimit = 65;
// and kept whole: room for the longest accepted text in any encoding the game
// counts by characters.
inline constexpr int kTypedTextCapacity = 4 * (kTypedTextLimit - 1) + 1;

// The texture dictionaries the menu draws from, in the order they are
// requested, queried and released.
inline constexpr const char* kMenuTextureDictionaries[] = {"menu_textures", "boot_flow",
                                                           "pausemenu_textures"};

// How an option behaves; the numbers are stored and compared as they stand.
enum OptionKind : int32_t {
    kAction = 0,
    kInt = 1,
    kIntAlt = 3,
    kFloat = 5,
    kFloatEditable = 6,
    kToggle = 7,
    kInfo = 8,
    kTextEditable = 9,
    kIntEditable = 10,
    kList = 11,
    kListAlt = 12,
};

// What the input handlers queued for ProcessPendingAction.
enum PendingAction : int32_t {
    kPendingNone = 0,
    kPendingSelect = 1,
    kPendingClose = 2,
    kPendingKeyboard = 3,
};

// Fills the page at a level; the argument is the page's index in page_builders.
using PageBuilder = void (*)(int32_t);
using OptionAction = void (*)();
using PageFrameFunction = void (*)();

// One entry of the prompt bar, made into a game prompt by RegisterPrompts.
struct PromptRecord {
    int32_t handle;  // 0 when the record has no prompt
    uint32_t control;
    uint32_t second_control;  // 0: none
    const char* label;
    bool visible;
};

// The menu's whole state. InitMenu sets it once when the script loads; after
// that each group keeps the lifetime its banner names.
struct MenuState {
    // ---- One page: emptied by ClearPage, filled by the page's builder ----

    // The option table, one array per field; a page fills 0..last_option.
    const char* label[kMaxOptions];            // the text at the row's left
    OptionKind kind[kMaxOptions];              // how the option shows and takes input
    PageBuilder submenu[kMaxOptions];          // the page SELECT enters, if any
    OptionAction action[kMaxOptions];          // run by SELECT, or on a change
    bool notify_on_change[kMaxOptions];        // run the action on every change
    int32_t int_value[kMaxOptions];            // Int value; decimals of a Float
    int32_t int_min[kMaxOptions];              // lowest Int value
    int32_t int_max[kMaxOptions];              // highest Int value; last List index
    float float_value[kMaxOptions];            // Float value
    float float_min[kMaxOptions];              // lowest Float value
    float float_max[kMaxOptions];              // highest Float value
    const char* text[kMaxOptions];             // Info and text values; a List's shown entry
    int32_t keyboard_max_length[kMaxOptions];  // longest text the keyboard takes
    int32_t list_min[kMaxOptions];             // first List index
    int32_t last_option;                       // last filled row, -1 on an empty page
    const char* title;                         // the page's heading
    PageFrameFunction page_frame_functions[kMaxLevels];  // run every pass, per level
    float scroll_y;                                      // top of the list as drawn
    int32_t last_visible_option;                         // last row inside the list's window
    PendingAction pending_action;                        // queued for ProcessPendingAction
    int32_t keyboard_state;                              // 0 keyboard not shown, 1 shown and polled
    char message_text[kMessageCapacity];                 // the message beside an option
    int32_t message_option;                              // the row the message stands beside
    int32_t message_time;                                // game time it was set; 0: no message
    // The prompt bar: the menu's own prompts and the page's (or the legend).
    PromptRecord menu_prompts[kMaxPrompts];
    int32_t last_menu_prompt;  // -1: none
    PromptRecord page_prompts[kMaxPrompts];
    int32_t last_page_prompt;  // -1: none
    // The menu_prompts rows shown only for an option that takes them: the
    // keyboard, the step keys and the value change.
    int32_t edit_prompt;
    int32_t step_prompt;
    int32_t change_prompt;

    // ---- The open menu: the pages entered and the highlight ----

    int32_t current_option;                 // the highlighted row
    int32_t level;                          // 0 main page, one more per page entered
    PageBuilder page_builders[kMaxLevels];  // the builder that entered each level
    int32_t saved_option[kMaxLevels];       // the highlight to return to, per level
    bool textures_loaded;                   // the menu's texture dictionaries are in

    // ---- The whole run: from the load of the script on ----

    // List places and typed texts survive a page clear, so an option keeps them
    // across the rebuild that each change causes.
    int32_t list_index[kMaxOptions];
    int32_t list_index_alt[kMaxOptions];
    char typed_text[kMaxOptions][kTypedTextCapacity];
    // The list's window: where it starts, its row height, how many rows it
    // shows and the row the highlight stays on while the list scrolls.
    float scroll_top_y;
    float row_height;
    int32_t max_visible_index;
    int32_t scroll_anchor_row;
    // Held navigation controls: repeat delay, the time of the last step, when
    // the hold began and which control it is.
    int32_t repeat_delay;
    int32_t last_step_time;
    int32_t hold_start_time;
    uint32_t held_control;
    int32_t sound_id;         // -1 until the first menu sound
    int32_t last_reset_time;  // game time of the last speed reset; -1: none
};

extern MenuState menu;
// The settings menu is open.
extern bool menu_open;
// The prompt bar carries the menu's prompts (true) or the camera's legend (false).
extern bool menu_prompts_active;

// Option model.
void InitMenu();
void ClearPage();
void RestoreCurrentOption();
void RebuildPage(bool keep_current);

// Control prompts.
void RegisterPrompts(PromptRecord* table, int32_t last_index);
void DeleteAllPrompts();
void BuildMenuPrompts();
// Shows or hides the three menu prompts that follow the current option.
void UpdateMenuPromptVisibility();

// The menu's turn in a frame, in the loop's order.
void SuppressGameControls();
void UpdateMenuFrame();
void HandleNavigation();
void UpdateHoldAcceleration(uint32_t control);
void HandleSelectBack();
void ProcessPendingAction();

void OpenMenu();
void CloseMenu();
// Plays one of the menu's sounds from the shop sound set.
void PlayMenuSound(const char* name);
// A short message beside the highlighted option, or a notification when the
// menu is not showing.
void ShowMenuMessage(const char* text);
// A message beside option k, without a sound.
void SetMenuMessage(int32_t option, const char* text);

// Keyboard entry.
bool PollKeyboard();
void EditWithKeyboard();
