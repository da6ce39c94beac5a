// The game's transport: libcurl's multi interface, polled once per frame.
//
// `Poll` runs curl_multi_perform and curl_multi_info_read only — never a wait — so a slow or
// dead server costs the frame nothing. Redirects are followed; TLS is libcurl's (OpenSSL).
#pragma once

#include <memory>
#include <vector>

#include "platform/http/IHttpTransport.h"

namespace platform {

class CurlTransport final : public IHttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Start(const std::shared_ptr<HttpOperationState>& operation) override;
  void Cancel(HttpOperationState& operation) override;
  void Poll() override;
  size_t RunningCount() const override { return transfers_.size(); }
  void WaitForActivity(double maxSeconds) override;

 private:
  struct Transfer;
  void Remove(Transfer& t);

  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
