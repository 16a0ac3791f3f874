/*
 * Lets a test check the order of life-cycle calls across several objects: the overrides append to
 * one static list shared by all instances, which keeps its entries from test to test until someone
 * clears it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

// A behaviour that writes every life-cycle call it gets, as "<label>.<call>", to one shared log.
class Recorder : public engine::Behaviour {
 public:
  static std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
  }

  std::string label = "r";
  std::function<void(Recorder&)> onAwake;

  void Awake() override {
    Note("Awake");
    // The hook runs after the entry is written, so whatever it triggers is logged after this
    // Awake.
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { calls().push_back(label + "." + call); }
};
