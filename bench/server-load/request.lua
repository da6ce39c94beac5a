-- wrk script: replays one request made by `idlefarm-server sample-request` (the file named by
-- REQUEST_FILE: lines path=, key=, authorization=, body=), or GETs REQUEST_PATH; when done,
-- prints one line "RESULT rps=… p99_ms=… p50_ms=… requests=… errors=…".
local file = os.getenv("REQUEST_FILE")
if file and file ~= "" then
  local fields = {}
  for line in io.lines(file) do
    local name, value = line:match("^(%w+)=(.*)$")
    if name then fields[name] = value end
  end
  wrk.method = "POST"
  wrk.path = fields.path
  wrk.body = "body=" .. fields.body
  wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
  wrk.headers["key"] = fields.key
  if fields.authorization and fields.authorization ~= "" then
    wrk.headers["authorization"] = fields.authorization
  end
else
  wrk.method = "GET"
  wrk.path = os.getenv("REQUEST_PATH") or "/healthz"
end

function done(summary, latency, requests)
  local seconds = summary.duration / 1e6
  local e = summary.errors
  io.write(string.format("RESULT rps=%.0f p99_ms=%.3f p50_ms=%.3f requests=%d errors=%d\n",
    summary.requests / seconds, latency:percentile(99) / 1000, latency:percentile(50) / 1000,
    summary.requests, e.connect + e.read + e.write + e.status + e.timeout))
end
