#pragma once

#include <memory>

#include "framework/core/core_service_contract.h"

namespace Tessarin::FilteredLogger {
class ILoggerOutputConfig;
}

namespace Tessarin::FilteredLoggerConfigurator {

// Exposes the logger's output configuration as the configuration holds it.
class ILoggerConfiguratorService : public virtual ICoreService {
 public:
  // The loaded output configuration; null while the service is not initialised.
  virtual std::shared_ptr<FilteredLogger::ILoggerOutputConfig> OutputConfig() const = 0;
};

}  // namespace Tessarin::FilteredLoggerConfigurator
