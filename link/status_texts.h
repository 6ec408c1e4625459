#pragma once
// The device link's texts for the status bar and its message box, exactly as the user sees
// them (the trailing blanks are part of them).

namespace telvora::link {

inline constexpr const char* kStatusTrying = "Trying to connect to device ";
inline constexpr const char* kStatusNoContact = "Error communicating with device";
inline constexpr const char* kStatusConnected = "Connected to Device ";
inline constexpr const char* kStatusReceived = "Data received from Device ";
inline constexpr const char* kStatusReceiveError = "Error receiving data ";
inline constexpr const char* kStatusNotAcknowledged = "Error processing id ";  // + the 3-digit ID field
inline constexpr const char* kStatusSent = "Done Sending to Device ";
inline constexpr const char* kMessagePortError = "Init Port Error ";  // + the library's code

}  // namespace telvora::link
