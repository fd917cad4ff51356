// Runs inside the module's factory, before its start-up: the page makes its
// one instance from the WebAssembly embedded in it. Without this hook the
// start-up would fetch() the embedded data: URL, a request the page does not
// make.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports)
    .then(function (result) { receiveInstance(result.instance, result.module); },
          function (reason) { abort(reason); });
  return {};
};
