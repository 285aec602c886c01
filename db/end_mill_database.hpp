// EndMillDatabase: the end mills of the settings database (table ENDMIL, which the system reads
// and writes but never creates). Every operation takes its input from, and puts its result into,
// the named controls of the default instance of EndMillForm:
//   ComboBox1 model, ComboBox2 type, ComboBox3 maker, TextBox1..8 noseR, topland, taperAng,
//   cutLength, shoulderAng, shankDia, rotation, feed; the filters ComboBox4..7 (type, maker,
//   nose radius, top land; "全て" is no condition); ComboBox18 the tool numbers of the active
//   process sheet.
// Values are bound to the statements; the text of each statement (values between single quotes
// as they stand) is what the handlers and the debug output show.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::db::EndMillDatabase {

inline constexpr std::string_view kFormName = "EndMillForm";
// The first item of every filter box: no condition on its column.
inline constexpr std::string_view kAllItems = "全て";
// The sheet "DB連携保存" (by its tab name): the choice lists of types (column B) and makers (D),
// from row 5 down.
inline constexpr std::string_view kChoiceSheetTab = "DB連携保存";
inline constexpr int64_t kTypeChoiceColumn = 2;
inline constexpr int64_t kMakerChoiceColumn = 4;
inline constexpr int64_t kFirstChoiceRow = 5;

// Empties and refills every list of the form, then presets the type filter and the tool numbers
// from the active sheet. Its failures show the description (the list handler); nothing is closed.
void loadEndMillLists();
// Refills the model list with the models that pass the four filter boxes. The nose-radius and
// top-land boxes are compared as numbers: a box text that is no number is a type mismatch,
// reported by the list handler.
void filterEndMills();
// Loads the record of the model in ComboBox1 into ComboBox2, ComboBox3 and TextBox1..8 (a null
// field shows as the empty text). No handler: a missing record fails at the first field.
void showEndMill();
// Inserts the model of ComboBox1 with its fields in one transaction, refills the lists and names
// the model in a message.
void addEndMill();
// Writes the fields of the model of ComboBox1 in one transaction and refills the lists.
void updateEndMill();
// Resets the filter boxes, deletes the model of ComboBox1, refills the lists, empties the inputs.
void deleteEndMill();
// The UPDATE of the ten columns of the model in ComboBox1, on the open connection (inside the
// caller's transaction).
void writeEndMillFields();
// Empties ComboBox1..3 and TextBox1..8.
void clearEndMillInputs();

}  // namespace zel::db::EndMillDatabase
