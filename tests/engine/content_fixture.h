#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// An engine whose content folder is a fresh temporary folder the test writes files into.
class ContentTest : public EngineTest {
 protected:
  ContentTest() { engine::Application::SetContentPath(content.path()); }

  std::filesystem::path Write(const std::string& relative, std::string_view bytes) {
    const auto path = content.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  TempDir content;
};

}  // namespace testing_support
