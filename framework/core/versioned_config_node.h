#pragma once

namespace Tessarin::Config {

// A configuration node that can bring values written by an earlier version of the framework up
// to date.
class IVersionedConfigNode {
 public:
  virtual ~IVersionedConfigNode() = default;
  // Whether anything was changed.
  virtual bool UpgradeVersion() = 0;
};

}  // namespace Tessarin::Config
