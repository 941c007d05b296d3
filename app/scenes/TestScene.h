#pragma once
// Developer tool, in developer builds only, opened by no screen: reads the
// marker nodes a developer placed over one letter in the layout
// "mainscene/TestScene" and writes the text of its tracing record, ready to
// drop into the tracing step as a hand override of the item. Check markers
// "dot<k>_<i>" in "Panel_dot<k>", guide markers "fruit<k>_<i>" in
// "Panel_fruit<k>", under the node named by the letter. The record is
// checked first: a broken rule, a missing letter node or a stroke without
// its guide panel is reported and nothing is written. The output file is
// the setting "tracingRecordFile" (default: tracing_record.txt in the
// writable folder).
#include <memory>
#include <string>
#include <vector>

#include "app/app/SceneRegistry.h"
#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/scenes/BaseScene.h"

class TestScene : public BaseScene {
 public:
  static constexpr const char* kSceneName = "TestScene";
  static constexpr const char* kLayout = "mainscene/TestScene";
  static constexpr const char* kOutputSetting = "tracingRecordFile";
  static constexpr const char* kDefaultOutput = "tracing_record.txt";
  static constexpr int kMaxStrokes = 10;

  static std::shared_ptr<BaseScene> create(const Args& args);
  TestScene();
  std::string_view className() const override { return "TestScene"; }

  void onEnterTransitionFinish() override;
  void onClickUIBtn();

  // Builds the record from the markers and writes its text; the empty text
  // when it was written, else what is wrong (also logged).
  std::string print();
  // The record text of a record, as print writes it.
  static std::string recordText(const WriteRecord& record);
  std::string outputPath() const;

  std::string letter = "p";
  engine::codec::Json penType = engine::codec::Json::array({150});
  int fruitType = 1;
  int max = 30;

 private:
  std::string readRecord(WriteRecord& record) const;
};
