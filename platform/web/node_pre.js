// Runs before main() in the programs built for node (cmake/web_node.cmake):
// - the program sees node's own environment, as a native program sees its shell's, instead of
//   emscripten's made-up one (HOME=/home/web_user and no more);
// - the WebAssembly is read from the file beside the script: this emscripten's loader would
//   otherwise take a node that has fetch() for a browser and fetch a path, which node refuses.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (const name of Object.keys(process.env)) ENV[name] = process.env[name];
});
if (!Module['wasmBinary']) {
  const path = require('path');
  Module['wasmBinary'] = require('fs').readFileSync(path.join(__dirname, path.basename(__filename, '.js') + '.wasm'));
}
