// DES-CBC encryption of 256-byte and 1 KiB messages: our wrapper (raw, and the game's
// EncryptionTools with its hex output) beside OpenSSL's own EVP interface in the same run.
// Goal: the wrapper within 10 % of EVP.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>

#include "data/EncryptionTools.h"
#include "platform/crypto/Des.h"

namespace {

const std::string kKey = "tornuwep";

std::string Message(size_t n) {
  std::string m;
  while (m.size() < n) m += "{\"cattle\":10001,\"land\":1,\"名字\":\"奶牛\"}";
  m.resize(n);
  return m;
}

void BM_Wrapper(benchmark::State& state) {
  std::string msg = Message(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(platform::crypto::DesCbcEncrypt(msg, kKey, kKey));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_EncryptionToolsHex(benchmark::State& state) {
  std::string msg = Message(static_cast<size_t>(state.range(0)));
  auto* tools = game::EncryptionTools::Inst();
  for (auto _ : state) benchmark::DoNotOptimize(tools->DESEncrypt(msg, kKey, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_OpenSslEvp(benchmark::State& state) {
  static bool loaded = [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    return true;
  }();
  (void)loaded;
  std::string msg = Message(static_cast<size_t>(state.range(0)));
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
  if (!cipher) {
    state.SkipWithError("DES-CBC is not available in this OpenSSL");
    return;
  }
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  auto key = reinterpret_cast<const unsigned char*>(kKey.data());
  for (auto _ : state) {
    // The same work as the wrapper: a fresh output buffer and a full encryption with padding.
    std::string out(msg.size() + 8, '\0');
    int n = 0, tail = 0;
    EVP_EncryptInit_ex2(ctx, cipher, key, key, nullptr);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(msg.data()),
                      static_cast<int>(msg.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
    out.resize(static_cast<size_t>(n + tail));
    benchmark::DoNotOptimize(out);
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(cipher);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_OpenSslEvp)->Arg(256)->Arg(1024);
BENCHMARK(BM_Wrapper)->Arg(256)->Arg(1024);
BENCHMARK(BM_EncryptionToolsHex)->Arg(256)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
