// What carries requests out: the libcurl transport in the game, a scripted one in tests.
//
// Contract, for every transport:
//   - everything runs on the main thread;
//   - `Start` never finishes the operation itself: an operation finishes only inside `Poll`,
//     which the client calls once per frame, so completions always arrive inside a frame and
//     never re-enter the code that sent the request;
//   - `Poll` never blocks;
//   - the transport feeds the body to `HttpOperationState::Receive` and ends with
//     `HttpOperationState::Finish`; the state turns that into text, a texture or a file.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class HttpOperationState;

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  // Begins carrying out the operation's request (its limits already resolved by the client).
  virtual void Start(const std::shared_ptr<HttpOperationState>& operation) = 0;
  // Drops a running operation without finishing it (the client marks it aborted).
  virtual void Cancel(HttpOperationState& operation) = 0;
  // Moves every running request on and finishes those that are over.
  virtual void Poll() = 0;
  virtual size_t RunningCount() const = 0;
  // Blocks until a running request has something to do or `maxSeconds` pass (for front ends
  // that pace game time to the network, like the headless driver); the default returns at once.
  virtual void WaitForActivity(double maxSeconds) { (void)maxSeconds; }
};

}  // namespace platform
