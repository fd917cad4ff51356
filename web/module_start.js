// Runs inside the module's factory, before its start-up: the page compiles
// the embedded WebAssembly once and every action instantiates that compiled
// module afresh. Without this hook the start-up would fetch() the embedded
// data: URL, a request the page does not make.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  var compiled = Module['compiledWasm']
    ? Promise.resolve(Module['compiledWasm'])
    : WebAssembly.compile(tryParseAsDataURI(wasmBinaryFile));
  compiled
    .then(function (wasm) {
      if (Module['onWasmCompiled']) Module['onWasmCompiled'](wasm);
      return WebAssembly.instantiate(wasm, imports);
    })
    .then(function (instance) { receiveInstance(instance, null); },
          function (reason) { abort(reason); });
  return {};
};
