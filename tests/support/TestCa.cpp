/*
 * Makes a short-lived certificate authority and server certificates with OpenSSL. Both kinds take
 * the same path: newCertificate() fills in the basic fields, the caller adds extensions, and
 * signing comes last because the signature covers everything before it. The CA signs itself and is
 * written to a temporary PEM file that clients can load as a trust root. Its private key stays in
 * memory, while a server's key is returned as PEM along with its certificate.
 */
#include "tests/support/TestCa.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test CA: ") + what);
}

Key newKey() {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation");
  return key;
}

// The context names both certificates because key identifiers are derived from them: the subject's
// from cert, the authority's from issuer. A self-signed certificate is passed as both.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "certificate extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext() stores a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`; self-signed when issuer is null.
Cert newCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer) {
  Cert cert(X509_new());
  check(cert != nullptr, "certificate allocation");
  // Versions count from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear, the number is encoded in at most 16 bytes; otherwise a leading zero
  // byte would be added to keep it positive.
  serial[0] &= 0x7f;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
  BN_free(number);
  // Valid from an hour ago until 24 hours from now, which tolerates a clock that is slightly
  // behind.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // Issuer and subject names are equal in a self-signed certificate. The result is still unsigned.
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

std::string toPem(X509* cert) {
  Bio bio(BIO_new(BIO_s_mem()));
  check(PEM_write_bio_X509(bio.get(), cert) == 1, "writing a certificate");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  // The data pointer refers to memory owned by the BIO, so it is copied before the BIO is freed on
  // return.
  return std::string(data, static_cast<std::size_t>(size));
}

std::string toPem(EVP_PKEY* key) {
  Bio bio(BIO_new(BIO_s_mem()));
  // No cipher is given, so the key is written unencrypted and can be loaded without a passphrase.
  check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "writing a key");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

bool isIpAddress(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789.") == std::string::npos;
}

std::string writeTempFile(const std::string& content) {
  // mkstemp() replaces the X characters in place, so this must be a writable array.
  char path[] = "/tmp/popolo-test-ca-XXXXXX";
  const int fd = mkstemp(path);
  check(fd >= 0, "temporary file");
  // A short write counts as failure too, so a cut-off CA file is never handed out.
  const bool written = write(fd, content.data(), content.size()) ==
                       static_cast<ssize_t>(content.size());
  close(fd);
  check(written, "writing the CA file");
  return path;
}

}  // namespace

struct TestCa::Impl {
  Key key;
  Cert cert;
  std::string file;
};

TestCa::TestCa(const std::string& commonName) : impl_(std::make_unique<Impl>()) {
  impl_->key = newKey();
  impl_->cert = newCertificate(impl_->key.get(), commonName, nullptr);
  X509* cert = impl_->cert.get();
  addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  // Needed by issueServer(): its "keyid:always" takes this identifier from the CA certificate and
  // fails without it.
  addExtension(cert, cert, NID_subject_key_identifier, "hash");
  // X509_sign() returns the signature's size, so success is any positive value.
  check(X509_sign(cert, impl_->key.get(), EVP_sha256()) > 0, "signing the CA");
  impl_->file = writeTempFile(toPem(cert));
}

// Deletes the CA file, so clients must have loaded it before this object goes.
TestCa::~TestCa() { std::remove(impl_->file.c_str()); }

const std::string& TestCa::caFile() const { return impl_->file; }

ServerIdentity TestCa::issueServer(const std::vector<std::string>& names) const {
  check(!names.empty(), "a server certificate needs a name");
  Key key = newKey();
  // The first name becomes the common name; all of them, the first included, go into the
  // alternative names.
  Cert cert = newCertificate(key.get(), names.front(), impl_->cert.get());
  std::string altNames;
  for (const auto& name : names) {
    if (!altNames.empty()) altNames += ",";
    altNames += (isIpAddress(name) ? "IP:" : "DNS:") + name;
  }
  X509* issuer = impl_->cert.get();
  addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature");
  addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
  addExtension(cert.get(), issuer, NID_subject_alt_name, altNames);
  addExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always");
  // Signed with the CA's key, not the server's own, so that it verifies against caFile().
  check(X509_sign(cert.get(), impl_->key.get(), EVP_sha256()) > 0, "signing a server certificate");
  return {toPem(cert.get()), toPem(key.get())};
}

}  // namespace testsupport
