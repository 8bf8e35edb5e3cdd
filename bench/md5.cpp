// MD5 over 64 MiB: our digest against OpenSSL's, in the same run, so their throughputs compare.
#include "services/stats/MD5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/stats/IntUtil.h"

namespace {

using org::zel::utils::analitycs::IntUtil;
using org::zel::utils::analitycs::MD5;

// 64 shifted left by 20 is 67,108,864 bytes.
constexpr std::size_t kSize = std::size_t{64} << 20;

// Built on the first call and shared by both benchmarks, so generating 64 MiB happens outside
// every timed loop and both digests see the same bytes.
const std::vector<std::uint8_t>& input() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> v(kSize);
    std::uint32_t state = 2463534242u;  // xorshift: cheap bytes that are not all alike
    for (auto& b : v) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // Each byte is the low 8 bits of the state after one xorshift step.
      b = static_cast<std::uint8_t>(state);
    }
    return v;
  }();
  return bytes;
}

// OpenSSL's one-shot digest turned into hex text, keeping the last two characters of each byte's
// toHex, so it can be compared with MD5::hashBinary. A failed call returns an empty string.
std::string opensslMd5(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  std::string text;
  for (unsigned int k = 0; k < length; ++k) text += IntUtil::toHex(digest[k], true).substr(6);
  return text;
}

void BM_Md5Ours(benchmark::State& state) {
  const auto& bytes = input();
  // Compared once, untimed, before the loop: a mismatch skips the run rather than timing a wrong
  // digest.
  if (MD5::hashBinary(bytes) != opensslMd5(bytes)) {
    state.SkipWithError("our digest differs from OpenSSL's");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(MD5::hashBinary(bytes));
  // Iterations times 64 MiB, which the library reports as a throughput directly comparable with
  // BM_Md5OpenSSL's.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Md5Ours)->Unit(benchmark::kMillisecond);

void BM_Md5OpenSSL(benchmark::State& state) {
  const auto& bytes = input();
  for (auto _ : state) benchmark::DoNotOptimize(opensslMd5(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Md5OpenSSL)->Unit(benchmark::kMillisecond);

}  // namespace
