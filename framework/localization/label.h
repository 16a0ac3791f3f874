#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/text.h"
#include "framework/localization/i_label.h"
#include "framework/localization/i_localized_label.h"
#include "framework/localization/localized_label_controller.h"

namespace Tessarin::Localization {

// A UI text that shows the translation of a key or a given text, with parameters, in a chosen
// letter case, right-to-left languages in display order, with a font that can draw it and,
// with fitToTransform (the default), shrunk and wrapped to its rectangle by its controller
// instead of the engine's own overflow handling. Rich text and pointer hits are off for a new
// label.
//
// Life: at each activation it initialises once (its rectangle's size, its own font, the
// controller's registration with the localization service) and rebuilds when something
// changed; a change of the rectangle's size rebuilds; destroying it unregisters the controller.
// While inactive, changes only mark it for the next activation. Main thread only.
class Label : public engine::Text, public ILabel {
 public:
  // Registers nothing yet: the controller is attached at the first activation.
  Label();
  ~Label() override;

  // The controller that computes the label's text and font.
  LocalizedLabelController& labelController() { return labelController_; }
  const LocalizedLabelController& labelController() const { return labelController_; }

  // ILabel, forwarded to the controller.
  void SetText(const std::string& key) override { labelController_.SetText(key); }
  void SetText(const std::string& key, const std::vector<std::string>& parameters) override {
    labelController_.SetText(key, parameters);
  }
  void SetText(const std::string& key, const std::string& p1) override { labelController_.SetText(key, p1); }
  void SetText(const std::string& key, const std::string& p1, const std::string& p2) override {
    labelController_.SetText(key, p1, p2);
  }
  void SetText(const std::string& key, const std::string& p1, const std::string& p2, const std::string& p3) override {
    labelController_.SetText(key, p1, p2, p3);
  }
  void SetTextDirectly(const std::string& text) override { labelController_.SetTextDirectly(text); }
  void SetTextDirectly(const std::string& text, const std::vector<std::string>& parameters) override {
    labelController_.SetTextDirectly(text, parameters);
  }
  void SetTextDirectly(const std::string& text, const std::string& p1) override {
    labelController_.SetTextDirectly(text, p1);
  }
  void SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2) override {
    labelController_.SetTextDirectly(text, p1, p2);
  }
  void SetTextDirectly(const std::string& text, const std::string& p1, const std::string& p2,
                       const std::string& p3) override {
    labelController_.SetTextDirectly(text, p1, p2, p3);
  }
  void SetParameter(int index, const std::string& value) override { labelController_.SetParameter(index, value); }
  void SetParameters(const std::vector<std::string>& parameters) override {
    labelController_.SetParameters(parameters);
  }
  void SetParameters(const std::string& p1) override { labelController_.SetParameters(p1); }
  void SetParameters(const std::string& p1, const std::string& p2) override { labelController_.SetParameters(p1, p2); }
  void SetParameters(const std::string& p1, const std::string& p2, const std::string& p3) override {
    labelController_.SetParameters(p1, p2, p3);
  }

  // The shown text is text(); writing it is SetTextDirectly.
  bool fitToTransform() const { return fitToTransform_; }
  void SetFitToTransform(bool fit) { fitToTransform_ = fit; }
  bool isInitialized() const { return isInitialized_; }
  int DefaultFontSize() const { return defaultFontSize_; }
  void SetDefaultFontSize(int size);
  // The label's own font: the engine text draws with it and the controller takes it as its own.
  void SetFont(std::shared_ptr<const engine::Font> font);
  void SetWrapping(WrapMode mode) { labelController_.SetWrapMode(mode); }
  void SetUseNonLocalizedTextInput(bool use) { labelController_.SetUseNonLocalizedTextInput(use); }
  void SetLocalizedStringKey(const std::string& key) { labelController_.SetLocalizedStringKey(key); }
  // Former name of SetLocalizedStringKey.
  void SetLocaleKey(const std::string& key) { SetLocalizedStringKey(key); }
  void SetCaseFormat(Utility::TextCaseFormat format) { labelController_.SetCaseFormat(format); }
  // Replaces the controller's parameter list.
  void SetParametersList(std::vector<std::string> parameters) {
    labelController_.ReplaceParameters(std::move(parameters));
  }
  // Kept for older labels; has no effect on the text.
  bool AlwaysApplyBiDi() const { return labelController_.alwaysApplyBiDi(); }
  void SetAlwaysApplyBiDi(bool apply) { labelController_.SetAlwaysApplyBiDi(apply); }
  // Raised with the label's view when the controller replaces the font.
  engine::Event<ILocalizedLabel&>& FontChanged() { return fontChanged_; }

  // The shown text as content: read as text, as an integer or as an invariant-culture number
  // (0 when it does not parse); written in given-text mode (numbers in the invariant culture).
  std::string ContentText() const { return text(); }
  int ContentInt() const;
  float ContentFloat() const;
  void SetContent(const std::string& value) { SetTextDirectly(value); }
  void SetContent(int value);
  void SetContent(float value);

  // With fitToTransform, the larger of the controller's measured size and the engine's own.
  float preferredWidth() const override;
  float preferredHeight() const override;

  void OnEnable() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  // After each rebuild; nothing here.
  virtual void UpdatedInternal() {}

 private:
  class View;

  void Initialize();
  void DisableEngineResize();

  bool fitToTransform_ = true;
  bool isInitialized_ = false;  // set by the first activation, cleared at destruction
  int defaultFontSize_;         // the engine text's size when the label is made
  glm::vec2 size_{0.0f};        // the rectangle's size at initialisation and at each change
  engine::Event<ILocalizedLabel&> fontChanged_;
  std::unique_ptr<View> view_;
  LocalizedLabelController labelController_;
};

}  // namespace Tessarin::Localization
