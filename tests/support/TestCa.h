#pragma once
// A certificate authority made at run time for TLS tests: nothing is kept on
// disk but the CA certificate in a temporary PEM file, removed with the object.
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct ServerIdentity {
  std::string certificatePem;
  std::string keyPem;
};

class TestCa {
 public:
  explicit TestCa(const std::string& commonName = "Popolo Test CA");
  ~TestCa();
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;

  // Path of the PEM file holding this CA's certificate.
  const std::string& caFile() const;
  // A fresh key and a server certificate signed by this CA, valid for the given
  // names; a name made of digits and dots becomes an IP address entry.
  ServerIdentity issueServer(const std::vector<std::string>& names) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
