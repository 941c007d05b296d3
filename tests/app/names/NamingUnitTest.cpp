// The app's naming unit and names.py (the resource pipeline's and the
// resource check's rules) give the same names for every lesson.
#include <gtest/gtest.h>

#include <string>

#include "NamesScript.h"
#include "app/mgr/CourseMgr.h"
#include "app/utils/PinyinNames.h"
#include "engine/codec/Json.h"

namespace {

using engine::codec::Json;
using PinyinNames::LetterSheet;

// The same table as names.py's naming_table, from the app's unit.
Json appNames(int lessonId, const std::string& item) {
  const std::string kind = CourseMgr::CourseTypeName(lessonId);
  // This flag changes the shape of the table: an initial gets no substitute syllables and one
  // frame per quiz sheet, where other kinds get four of each, one per tone.
  const bool initial = PinyinNames::isInitial(kind);
  Json table{{"id", lessonId}, {"item", item}, {"kind", kind}, {"plain", PinyinNames::plainSound(item, kind)}};
  const PinyinNames::Tones own = PinyinNames::ownTones(item, kind);
  table["ownTones"] = own;
  // The arrays are created before they are filled, so a lesson without entries still has the key.
  // An initial keeps "substitutes" as [], for example, and the key count in the test still
  // matches.
  table["toned"] = Json::array();
  for (int tone : own) table["toned"].push_back(PinyinNames::tonedSound(item, tone));
  table["substitutes"] = Json::array();
  table["optionSounds"] = Json::array();
  for (int tone = 1; tone <= 4; ++tone) {
    if (!initial) table["substitutes"].push_back(PinyinNames::substituteSyllable(item, tone));
    table["optionSounds"].push_back(PinyinNames::optionSound(item, kind, tone));
  }
  for (LetterSheet sheet : {LetterSheet::QiPy1, LetterSheet::QiPy2, LetterSheet::QiPy3, LetterSheet::RenPy1})
    table["letters"][PinyinNames::letterSheetShortName(sheet)] = PinyinNames::letterFrame(sheet, kind, item);
  for (int sheet = 1; sheet <= 4; ++sheet) {
    Json& frames = table["quiz"][std::to_string(sheet)] = Json::array();
    if (initial) {
      frames.push_back(PinyinNames::quizFrameInitial(sheet, item));
      // A check within the app's unit, apart from the script: optionPicture() must choose the same
      // frame as the direct call.
      EXPECT_EQ(PinyinNames::optionPicture(sheet, item, kind, 1), frames.back()) << item;
    } else {
      for (int tone = 1; tone <= 4; ++tone) {
        frames.push_back(PinyinNames::quizFrame(sheet, kind, PinyinNames::substituteSyllable(item, tone), tone));
        // quizFrame() is handed the substitute syllable, while optionPicture() gets the bare item
        // and has to arrive at the same frame by itself.
        EXPECT_EQ(PinyinNames::optionPicture(sheet, item, kind, tone), frames.back()) << item << tone;
      }
    }
  }
  table["card"] = PinyinNames::cardIcon(kind, item);
  table["written"] = PinyinNames::writtenForm(item);
  table["mnemonic"] = PinyinNames::hasMnemonicPicture(kind) ? PinyinNames::mnemonicPicture(item) : "";
  table["wordCards"] = Json::array();
  // Item "ri" is compared for 2 word cards and other items for 8; the arrays must match the
  // script's in length as well as in content.
  const int wordCards = item == "ri" ? 2 : 8;
  for (int n = 1; n <= wordCards; ++n) table["wordCards"].push_back(PinyinNames::wordCardSound(item, n));
  table["toneMark"] = PinyinNames::toneMarkAnimation(item).skeletonFile;
  return table;
}

TEST(NamingUnit, AgreesWithNamesPyForEveryLesson) {
  const auto lessons = engine::codec::parseJson(runNamesScript("lessons"));
  ASSERT_TRUE(lessons && lessons->is_array());
  // A shortened list would otherwise pass unnoticed, since the loop compares only the lessons it
  // is given.
  ASSERT_EQ(lessons->size(), 63u);
  for (const Json& expected : *lessons) {
    const int id = expected.at("id").get<int>();
    const std::string item = expected.at("item").get<std::string>();
    const Json actual = appNames(id, item);
    // A key that the app's table lacks reads as null here, so it fails against a value that is not
    // null.
    for (const auto& [key, value] : expected.items())
      EXPECT_EQ(actual.value(key, Json()), value) << "lesson " << id << " (" << item << "): " << key;
    // The loop walks the script's keys only; this count catches a key that appNames() alone
    // produces.
    EXPECT_EQ(actual.size(), expected.size()) << "lesson " << id;
  }
}

}  // namespace
